// dotaru-ibus-engine: the input-method frontend of Dotaru, started by ibus-daemon from the
// component file (with --ibus).
#include <ibus.h>

#include "DotaruCore/JsonFileStore.h"
#include "DotaruCore/ProcProcessIdentity.h"
#include "frontends/core/InputMethodCore.h"
#include "frontends/core/TrayProgram.h"
#include "frontends/ibus/DotaruEngine.h"
#include "frontends/ibus/GDBusEngineBus.h"
#include "frontends/ibus/GioSettingsWatcher.h"

namespace {

constexpr char componentName[] = "org.dotaru.IBus.Dotaru";

void quit(IBusBus*, gpointer loop) { g_main_loop_quit(static_cast<GMainLoop*>(loop)); }

}  // namespace

int main(int argc, char** argv) {
  gboolean ibus = FALSE;  // accepted for ibus-daemon; the engine acts the same without it
  const GOptionEntry entries[] = {
      {"ibus", 'i', 0, G_OPTION_ARG_NONE, &ibus, "Started by ibus-daemon (from the component file)", nullptr},
      {}};
  GError* error = nullptr;
  GOptionContext* options = g_option_context_new("- Dotaru's IBus engine");
  g_option_context_add_main_entries(options, entries, nullptr);
  const bool parsed = g_option_context_parse(options, &argc, &argv, &error);
  g_option_context_free(options);
  if (!parsed) {
    g_printerr("%s\n", error->message);
    g_error_free(error);
    return 2;
  }

  ibus_init();
  IBusBus* bus = ibus_bus_new();
  if (!ibus_bus_is_connected(bus)) {
    g_printerr("cannot connect to ibus-daemon\n");
    return 1;
  }
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_signal_connect(bus, "disconnected", G_CALLBACK(quit), loop);

  const dotaru::TrayProgram tray(std::make_shared<dotaru::ProcProcessIdentity>());
  dotaru::GDBusEngineBus engineBus;
  dotaru::InputMethodCore core(
      engineBus, [&tray](std::uint32_t pid) { return tray.runs(pid); }, dotaru::JsonFileStore::defaultPath(),
      [](const std::string& message) { g_warning("%s", message.c_str()); });
  dotaru::GioSettingsWatcher settings(core.settings());
  engineBus.start(core);

  IBusFactory* factory = ibus_factory_new(ibus_bus_get_connection(bus));
  dotaru::DotaruEngine::makeEnginesWith(factory, dotaru::DotaruEngine::type(core));
  // ibus-daemon waits for the component's name before it creates engines here.
  ibus_bus_request_name(bus, componentName, 0);

  g_main_loop_run(loop);
  g_object_unref(factory);
  g_main_loop_unref(loop);
  g_object_unref(bus);
  return 0;
}
