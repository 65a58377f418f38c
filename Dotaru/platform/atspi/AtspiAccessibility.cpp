/*
 * Tells which element of another application has the keyboard focus, and reads or sets the
 * session's accessibility switch. Focus events keep one cached element, focused_, up to date;
 * focusedElement checks that cache on each call, narrows it to an element with text, and walks the
 * front application's tree when the cache is empty. The switch is reached through plain D-Bus
 * calls, so isTrusted and requestTrust work even when libatspi was not started. Everything that
 * uses libatspi depends on the constructor having set ready_.
 */
#include "Dotaru/platform/atspi/AtspiAccessibility.h"

#include <cstdio>

#include "Dotaru/platform/atspi/AtspiElement.h"

#include <atspi/atspi.h>
#include <gio/gio.h>
#include <unistd.h>

namespace dotaru {
namespace {

constexpr int kCallTimeoutMs = 1000;
// The element a search starts from has depth 0; one at depth 40 is still tested itself, but its
// children are not read.
constexpr int kMaxDepth = 40;

bool hasState(AtspiAccessible* accessible, AtspiStateType state) {
  AtspiStateSet* states = atspi_accessible_get_state_set(accessible);
  bool value = states && atspi_state_set_contains(states, state);
  if (states) g_object_unref(states);
  return value;
}

// A failed query is not reported: callers only compare the result with a process ID they already
// have.
std::int32_t pidOf(AtspiAccessible* accessible) {
  GError* error = nullptr;
  auto pid = static_cast<std::int32_t>(atspi_accessible_get_process_id(accessible, &error));
  if (error) g_error_free(error);
  return pid;
}

bool hasText(AtspiAccessible* accessible) {
  AtspiText* text = atspi_accessible_get_text_iface(accessible);
  if (text) g_object_unref(text);
  // The reference is already given back, so the pointer serves only for the null test.
  return text != nullptr;
}

// Depth first, the innermost element with the keyboard focus: a document's frame has it, and so
// has the paragraph with the caret inside it. A new reference or null.
AtspiAccessible* findFocused(AtspiAccessible* accessible, int depth) {
  const bool focused = hasState(accessible, ATSPI_STATE_FOCUSED);
  // A focused element with text ends the search at once; one without text is only the fallback for
  // when nothing focused is found below it.
  if (focused && hasText(accessible)) return ATSPI_ACCESSIBLE(g_object_ref(accessible));
  if (depth >= kMaxDepth || hasState(accessible, ATSPI_STATE_DEFUNCT))
    return focused ? ATSPI_ACCESSIBLE(g_object_ref(accessible)) : nullptr;
  GError* error = nullptr;
  int count = atspi_accessible_get_child_count(accessible, &error);
  if (error) g_error_free(error);
  for (int i = 0; i < count && !error; ++i) {
    AtspiAccessible* child = atspi_accessible_get_child_at_index(accessible, i, &error);
    if (!child) continue;
    AtspiAccessible* found = findFocused(child, depth + 1);
    // found holds a reference of its own, so this is right even when it is the child itself.
    g_object_unref(child);
    if (found) return found;
  }
  if (error) g_error_free(error);
  return focused ? ATSPI_ACCESSIBLE(g_object_ref(accessible)) : nullptr;
}

// org.a11y.Status.IsEnabled on the accessibility bus launcher of the session bus.
GVariant* callStatus(const char* method, GVariant* parameters) {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) {
    if (error) g_error_free(error);
    // The caller passes a floating variant, which the D-Bus call below would consume. On this way
    // out nothing does, so it is sunk and released here.
    if (parameters) g_variant_unref(g_variant_ref_sink(parameters));
    return nullptr;
  }
  GVariant* reply = g_dbus_connection_call_sync(bus, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties",
                                                method, parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs,
                                                nullptr, &error);
  if (error) g_error_free(error);
  g_object_unref(bus);
  return reply;
}

// Whether the session has an accessibility bus to connect to. libatspi ends the process when
// it finds none, so it is only started after this says yes.
bool accessibilityBusReachable() {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) {
    if (error) g_error_free(error);
    return false;
  }
  // Only the fact of an answer matters; the address is thrown away. A reply of another type than
  // "(s)" counts as an error and gives null.
  GVariant* reply = g_dbus_connection_call_sync(bus, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                                nullptr, G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE,
                                                kCallTimeoutMs, nullptr, &error);
  if (error) g_error_free(error);
  g_object_unref(bus);
  if (!reply) return false;
  g_variant_unref(reply);
  return true;
}

}  // namespace

AtspiAccessibility::AtspiAccessibility(FrontPid frontPid) : frontPid_(std::move(frontPid)) {
  if (!accessibilityBusReachable()) {
    std::fprintf(stderr,
                 "dotaru: no accessibility bus in this session: selected words are read from the primary "
                 "selection\n");
    return;
  }
  if (atspi_init() < 0) return;
  ready_ = true;
  // One call may take 1000 ms, and an application that is starting up is allowed 5 * 1000 = 5000
  // ms, so a hung application cannot block the caller for good.
  atspi_set_timeout(kCallTimeoutMs, 5 * kCallTimeoutMs);
  listener_ = atspi_event_listener_new(&AtspiAccessibility::focusChanged, this, nullptr);
  GError* error = nullptr;
  // Without focus events focusedElement still works: the cache stays empty until a search of the
  // front application fills it.
  if (!atspi_event_listener_register(listener_, "object:state-changed:focused", &error)) {
    std::fprintf(stderr, "dotaru: no focus events from AT-SPI: %s\n", error ? error->message : "?");
  }
  if (error) g_error_free(error);
}

AtspiAccessibility::~AtspiAccessibility() {
  if (listener_) {
    // The listener carries a plain pointer to this object, so it must be deregistered before the
    // object goes.
    atspi_event_listener_deregister(listener_, "object:state-changed:focused", nullptr);
    g_object_unref(listener_);
  }
  setFocused(nullptr);
}

bool AtspiAccessibility::isTrusted() const {
  GVariant* reply = callStatus("Get", g_variant_new("(ss)", "org.a11y.Status", "IsEnabled"));
  if (!reply) return false;
  GVariant* value = nullptr;
  g_variant_get(reply, "(v)", &value);
  // The property arrives wrapped in a variant, and g_variant_get_boolean may only be called on a
  // boolean, so the type is tested first.
  bool enabled = value && g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
  if (value) g_variant_unref(value);
  g_variant_unref(reply);
  return enabled;
}

void AtspiAccessibility::requestTrust() {
  GVariant* reply =
      callStatus("Set", g_variant_new("(ssv)", "org.a11y.Status", "IsEnabled", g_variant_new_boolean(TRUE)));
  if (reply) g_variant_unref(reply);
}

std::shared_ptr<AccessibleElement> AtspiAccessibility::focusedElement() {
  if (!ready_) return nullptr;
  // The cached element may have lost the focus without an event having been handled, so its state
  // is asked again before it is used.
  if (focused_ && !hasState(focused_, ATSPI_STATE_FOCUSED)) setFocused(nullptr);
  if (focused_ && !hasText(focused_)) {
    // A focus event named the frame around the focused text.
    AtspiAccessible* inner = findFocused(focused_, 0);
    // The search gives back focused_ itself when it has the focus and nothing better lies inside,
    // so a focused element without text stays cached. setFocused takes its own reference, and the
    // one from the search is released after it.
    setFocused(inner);
    if (inner) g_object_unref(inner);
  }
  if (!focused_) {
    auto pid = frontPid_ ? frontPid_() : 0;
    if (pid <= 0 || pid == getpid()) return nullptr;
    AtspiAccessible* found = searchFocused(pid);
    setFocused(found);
    if (found) g_object_unref(found);
  }
  // Asking our own process over the bus from its main thread would wait for ourselves.
  if (!focused_ || pidOf(focused_) == getpid()) return nullptr;
  return std::make_shared<AtspiElement>(focused_);
}

void AtspiAccessibility::focusChanged(AtspiEvent* event, void* self) {
  auto* accessibility = static_cast<AtspiAccessibility*>(self);
  // detail1 is nonzero when the source gained the focus and 0 when it lost it. A loss clears the
  // cache only for the cached element: if B's gain arrives before A's loss, B stays.
  if (event->detail1) accessibility->setFocused(event->source);
  else if (event->source == accessibility->focused_) accessibility->setFocused(nullptr);
  // The callback owns the event it is given. It is freed last because setFocused still needs
  // event->source.
  g_boxed_free(ATSPI_TYPE_EVENT, event);
}

void AtspiAccessibility::setFocused(AtspiAccessible* accessible) {
  // The new reference is taken before the old one is dropped, so passing the element already
  // cached cannot destroy it in between.
  if (accessible) g_object_ref(accessible);
  if (focused_) g_object_unref(focused_);
  focused_ = accessible;
}

AtspiAccessible* AtspiAccessibility::searchFocused(std::int32_t pid) const {
  AtspiAccessible* desktop = atspi_get_desktop(0);
  if (!desktop) return nullptr;
  AtspiAccessible* found = nullptr;
  GError* error = nullptr;
  int count = atspi_accessible_get_child_count(desktop, &error);
  for (int i = 0; i < count && !found && !error; ++i) {
    AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, &error);
    if (!app) continue;
    // An application with the right process ID but no focused element does not end the loop; a
    // later entry of the same process is still tried. The caller owns the reference returned.
    if (pidOf(app) == pid) found = findFocused(app, 0);
    g_object_unref(app);
  }
  if (error) g_error_free(error);
  g_object_unref(desktop);
  return found;
}

}  // namespace dotaru
