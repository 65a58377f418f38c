#include "Dotaru/views/HelpView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>

#include "DotaruCore/ShortcutNames.h"
#include "Dotaru/views/ViewStyle.h"

namespace dotaru {

HelpView::HelpView(const GlobalShortcuts& shortcuts, QWidget* parent)
    : QWidget(parent), shortcuts_(shortcuts), page_(new QVBoxLayout) {
  const QString toggle = shortcut(ShortcutNames::toggleDotaru);
  const QString ignore = shortcut(ShortcutNames::ignoreSelection);
  const QString addSpelling = shortcut(ShortcutNames::addSpellingForSelection);
  const QString otherSpellings = shortcut(ShortcutNames::spellingVariants);

  QVBoxLayout* s = section(tr("Getting started"), "play");
  list(s,
       {tr("Let Dotaru see what you type: Settings > How Dotaru sees keys says how in this session (see \"Turning "
           "Dotaru on\"). Turn on Accessibility there too, for the shortcuts on a selected word."),
        tr("In Apps, switch on the apps you want Dotaru to correct in, for example Firefox, Thunderbird or "
           "LibreOffice. Or, with an app in front, choose \"Enabled in…\" from the tray menu."),
        tr("Type Turkish without the special letters: `nasilsin omer` becomes `nasılsın ömer`.")},
       true);
  text(s, tr("Every other app is left alone. The tray icon is dimmed when Dotaru does nothing in the app in front."),
       true);
  text(s, tr("Dotaru lives in the tray: click its icon for the tray menu. On a desktop without a tray, start Dotaru "
             "again to open this window; closing it keeps Dotaru running, and Ctrl+Q quits."),
       true);

  s = section(tr("Turning Dotaru on"), "keyboard");
  text(s, tr("Dotaru sees what you type in one of two ways: as an input method (through IBus or Fcitx5), or "
             "through X11 keyboard access. Settings says which one works in this session."));
  text(s, tr("The input method corrects only while Dotaru itself runs. Without it, keys pass through as you typed "
             "them."),
       true);
  subheading(s, tr("GNOME on Wayland"));
  list(s,
       {tr("In Settings, click \"Add Turkish (Dotaru)\", or add it yourself in GNOME's Settings > Keyboard > Input "
           "Sources."),
        tr("Switch to \"Turkish (Dotaru)\" with Super+Space. Your keyboard layout stays as it is."),
        tr("In Settings, click \"Enable the extension\". Dotaru's GNOME Shell extension tells it which app is in "
           "front; without it, Dotaru corrects in none of them.")},
       true);
  subheading(s, tr("KDE Plasma, sway and other desktops with Fcitx5"));
  list(s,
       {tr("Install the package dotaru-fcitx5."),
        tr("On KDE Plasma on Wayland, choose Fcitx 5 in Plasma's settings under Input Devices > Virtual Keyboard "
           "(Input & Output > Keyboard > Virtual Keyboard in Plasma 6). Dotaru learns which app is in front by itself: there is "
           "nothing else to turn on."),
        tr("On sway and other wlroots desktops, add `exec fcitx5 -d` to the sway config and set "
           "`GTK_IM_MODULE=fcitx`, `QT_IM_MODULE=fcitx` and `XMODIFIERS=@im=fcitx` in your environment. "
           "`FCITX_ENABLE_SYNC_MODE=1` is recommended for GTK apps."),
        tr("In Fcitx5's input method settings (`fcitx5-configtool`), put \"Turkish (Dotaru)\" first in the group, or "
           "alone. Your keyboard layout stays as it is.")},
       true);
  text(s, tr("Known not to work well with Fcitx5: GTK 4 apps, and Qt 6 apps when you type fast and press Return (a "
             "line break can land inside a later word). Apps that do not show the input method their text, such as "
             "xterm, get your keys uncorrected; on X11, X11 keyboard access corrects them."),
       true);
  subheading(s, tr("X11"));
  text(s, tr("X11 keyboard access works by itself: Dotaru sees keys as soon as it runs."));
  text(s, tr("The input method is better where IBus or Fcitx5 runs. On GNOME, add \"Turkish (Dotaru)\" as above. "
             "On other desktops, run `im-config -n ibus`, log out and in again, then choose the input source "
             "\"Turkish (Dotaru)\", or set up Fcitx5 as above. In the text fields the input method serves, X11 "
             "keyboard access stands aside."));
  subheading(s, tr("A word finished by Return"));
  text(s, tr("The input method corrects it before the new line. X11 keyboard access cannot: the app may already "
             "have acted on Return, so the word stays as you typed it."));

  s = section(tr("How it works"), "cursor");
  list(s,
       {tr("When you finish a word with space or punctuation (with the input method, Return too), Dotaru corrects "
           "that word and only that word."),
        tr("Tab never corrects, so completion sees what you typed."),
        tr("Words that look like code are never touched: anything with `/ \\ . = _ ~ $ @ :` or a digit, a leading, "
           "trailing or double hyphen (`-rf`, `--force`), and single letters. A hyphen between letters is fine: "
           "`kultur-sanat` becomes `kültür-sanat`."),
        tr("Some words are right both ways (`su` and `şu`). If one comes out wrong, select it and press %1 to pick the "
           "other spelling.")
            .arg(otherSpellings),
        tr("Launchers such as rofi, dmenu or KRunner are left alone, even over an enabled app. Terminals are not "
           "supported.")},
       false);

  s = section(tr("Undo a correction"), "undo");
  text(s, tr("Press Backspace right after a correction to get back what you typed. After Return there is no undo, "
             "because the app may already have acted (a chat app sends the message)."));
  text(s, tr("Every word you undo is listed under Dictionary > Recently undone, so you can fix it for good."), true);

  s = section(tr("Dictionary"), "dictionary");
  subheading(s, tr("Spellings"));
  text(s, tr("For words Dotaru gets wrong or does not know, usually chat forms. Type the word as you write it, then "
             "how it should be spelled: `napiyorsun` → `napıyorsun`."));
  list(s,
       {tr("A spelling wins over everything else, in every enabled app."),
        tr("It follows the case you type: `Napiyorsun` gives `Napıyorsun`, `NAPIYORSUN` gives `NAPIYORSUN`."),
        tr("The typed side is one word. The spelling may be longer: `slm` → `selam`, `nbr` → `ne haber`.")},
       false);
  subheading(s, tr("Ignored words"));
  text(s, tr("Words Dotaru should never change, such as names, brands or English words that look Turkish."));
  text(s,
       tr("To add a spelling or an ignored word without opening this window, select the word in any app and use a "
          "shortcut (see \"Shortcuts for a selected word\")."),
       true);
  subheading(s, tr("Recently undone"));
  text(s, tr("The words you undid since Dotaru started. \"Add spelling…\" fills in the spelling fields, \"Ignore\" "
             "adds the word to Ignored words, and \"Clear\" empties the list. The list is never saved."));
  subheading(s, tr("Export and import"));
  text(s, tr("Export… saves your spellings and ignored words to a file, for a backup or another computer. Import… asks "
             "whether to merge or replace. Merge adds a file's words to yours; when both have the same typed word, "
             "the file's spelling wins. Replace deletes your words first."));
  text(s, tr("Remove an entry with its minus button, right click > Remove, or select it and press Delete."), true);

  s = section(tr("Switch Dotaru on and off"), "power");
  text(s, tr("Use the switch at the top of the tray menu or of this window, or press %1 in any app. Record another "
             "shortcut in Settings.")
              .arg(toggle));
  text(s, tr("On Wayland, Dotaru's shortcuts work in the text fields the input method serves. To switch Dotaru from "
             "anywhere, give the command `dotaru --toggle` a shortcut in your desktop's keyboard settings."),
       true);

  s = section(tr("Shortcuts for a selected word"), "keyboard");
  text(s, tr("Select a word in any app and press a shortcut. Record other shortcuts in Settings."));
  list(s,
       {tr("Ignore (%1): adds the word to Ignored words. If Dotaru changed it, what you typed comes back. The tray icon "
           "flashes.")
            .arg(ignore),
        tr("Add spelling (%1): opens the Dictionary with the word filled in, ready for its spelling.").arg(addSpelling),
        tr("Other spellings (%1): shows the word's other spellings, such as şu for su. Pick one with the arrow keys and "
           "Return, or press its number.")
            .arg(otherSpellings)},
       false);
  text(s, tr("Some apps, such as VS Code, only let Dotaru add the word: what you typed does not come back, and other "
             "spellings do not open."),
       true);

  s = section(tr("Language"), "globe");
  text(s, tr("Dotaru speaks English and Turkish and follows the language of your session. To use the other one for "
             "Dotaru alone, start it with `LANGUAGE=tr` or `LANGUAGE=en` in front, for example `LANGUAGE=en dotaru`."));

  s = section(tr("Privacy"), "lock");
  text(s, tr("What you type stays in memory: the current word and the last few characters. Nothing is stored, logged "
             "or sent anywhere. Only your Dictionary, the app list and your settings are saved, on this computer in "
             "`~/.config/dotaru/settings.json`."));

  // The column stays at most 620 wide, on the leading side of a wider window.
  auto* column = new QWidget;
  column->setMaximumWidth(620);
  page_->setContentsMargins(24, 24, 24, 24);
  page_->setSpacing(28);
  column->setLayout(page_);
  auto* content = new QWidget;
  auto* contentLayout = new QHBoxLayout(content);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  contentLayout->addWidget(column, 1);
  contentLayout->addStretch(0);
  auto* scroll = new QScrollArea;
  scroll->setWidget(content);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setAccessibleName(tr("Help"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
}

// Gives the display form of the named combination, or the translated "not set" when there is none,
// so that a sentence with %1 in it is still complete. The value is dereferenced only after that
// test.
QString HelpView::shortcut(const std::string& name) const {
  const auto combination = shortcuts_.combination(name);
  return combination ? QString::fromStdString(shortcuts_.displayText(*combination)) : tr("not set");
}

// Splitting at backticks makes the parts alternate: even indexes are plain text, odd ones code.
// For "run `x` now" the parts are "run ", "x" and " now", and only index 1 gets the code element.
// A text that starts with a backtick has an empty part 0, which keeps the alternation right.
// Backticks must come in pairs: after an unpaired last one, everything up to the end counts as
// code.
QString HelpView::richText(const QString& text) {
  const QStringList parts = text.split('`');
  QString html;
  for (int i = 0; i < parts.size(); ++i) {
    // Each part is escaped before the tags are added. The texts contain characters such as the >
    // in "Settings > Keyboard", and escaping the joined result instead would turn the code tags
    // themselves into visible text.
    const QString escaped = parts[i].toHtmlEscaped();
    html += i % 2 ? "<code style=\"font-family: monospace;\">" + escaped + "</code>" : escaped;
  }
  return html;
}

// Starts a section with an icon and a title and hangs it at the end of page_ at once, still
// without texts. The caller fills the returned layout afterwards; page_ owns it, so the caller
// must not delete it.
QVBoxLayout* HelpView::section(const QString& title, const QString& symbol) {
  auto* section = new QVBoxLayout;
  section->setSpacing(10);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  auto* icon = new QLabel;
  icon->setPixmap(ViewStyle::symbol(symbol, palette().color(QPalette::Highlight)).pixmap(20, 20));
  auto* label = new QLabel(title);
  label->setFont(ViewStyle::font(1.2, QFont::DemiBold));
  header->addWidget(icon);
  header->addWidget(label, 1);
  section->addLayout(header);
  page_->addLayout(section);
  texts_ << title;
  return section;
}

void HelpView::text(QVBoxLayout* section, const QString& text, bool note) {
  auto* label = new QLabel(richText(text));
  // richText() can return HTML entities without any tag, and Qt's automatic detection may take
  // such a string for plain text and show the entity itself. Setting the format removes that
  // guess.
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (note) ViewStyle::makeSecondary(label);
  section->addWidget(label);
  texts_ << QString(text).remove('`');
}

// Each row pairs a marker with a wrapping label. The marker is not stored in texts_, so the number
// or bullet is absent there, while the wording is added as one entry per row.
void HelpView::list(QVBoxLayout* section, const QStringList& rows, bool numbered) {
  auto* list = new QVBoxLayout;
  list->setSpacing(6);
  for (int i = 0; i < rows.size(); ++i) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* marker = new QLabel(numbered ? QString("%1.").arg(i + 1) : QString::fromUtf8("•"));
    ViewStyle::makeSecondary(marker);
    marker->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // A common minimum width puts the row texts at the same left edge as long as the marker fits
    // in 14; right alignment keeps the marker next to its text.
    marker->setMinimumWidth(14);
    auto* label = new QLabel(richText(rows[i]));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(marker, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    list->addLayout(row);
    texts_ << QString(rows[i]).remove('`');
  }
  section->addLayout(list);
}

void HelpView::subheading(QVBoxLayout* section, const QString& title) {
  auto* label = new QLabel(title);
  label->setFont(ViewStyle::font(1.0, QFont::DemiBold));
  // The top margin of 4 comes on top of the section's spacing of 10, so the heading stands a
  // little further from the text above than from the text below.
  label->setContentsMargins(0, 4, 0, 0);
  section->addWidget(label);
  texts_ << title;
}

}  // namespace dotaru
