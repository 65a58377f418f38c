// Loaded into KWin by Dotaru while it runs: tells Dotaru which window KWin activated (its desktop
// file name, resource name and class, and process), so that Dotaru knows the application in
// front. Input methods cannot tell applications apart on a Wayland session; KWin can.
// KWin 5 calls windows clients; later versions call them windows.

const reported = { window: null };

function report(window) {
    reported.window = window;
    callDBus("org.dotaru.KWinFrontWindow", "/org/dotaru/KWinFrontWindow", "org.dotaru.KWinFrontWindow",
             "Activated",
             window ? String(window.desktopFileName || "") : "",
             window ? String(window.resourceName || "") : "",
             window ? String(window.resourceClass || "") : "",
             window ? Math.max(window.pid || 0, 0) : 0);
}

function activeWindow() {
    return workspace.activeWindow !== undefined ? workspace.activeWindow : workspace.activeClient;
}

(workspace.windowActivated || workspace.clientActivated).connect(report);
// The active window closing need not activate another one.
(workspace.windowRemoved || workspace.clientRemoved).connect(function (window) {
    if (window === reported.window)
        report(activeWindow() === window ? null : activeWindow());
});
report(activeWindow());
