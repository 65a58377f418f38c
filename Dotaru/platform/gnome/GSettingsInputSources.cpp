/*
 * Reads and writes two groups of desktop settings through GSettings: the input sources as pairs of
 * type and id, and the Shell's lists of enabled and disabled extensions. The constructor opens one
 * settings object per schema and leaves it null when the schema or a needed key is missing. With a
 * null object the readers return empty lists and the writers return false. Otherwise a writer
 * packs its list into a GVariant, stores it and syncs before it returns.
 */
#include "Dotaru/platform/gnome/GSettingsInputSources.h"

#include <gio/gio.h>
// The in-memory backend of the constructor for tests.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gsettingsbackend.h>

namespace dotaru {
namespace {

constexpr const char* sourcesSchema = "org.gnome.desktop.input-sources";
constexpr const char* sourcesKey = "sources";
constexpr const char* shellSchema = "org.gnome.shell";
constexpr const char* enabledKey = "enabled-extensions";
constexpr const char* disabledKey = "disabled-extensions";

// Gives the caller a reference to release, or null. The default source belongs to GLib, so it gets
// an extra reference here, while the one made from a folder is already owned; the constructor can
// then unref both alike.
GSettingsSchemaSource* schemaSource(const std::string& folder) {
  if (folder.empty()) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    return source ? g_settings_schema_source_ref(source) : nullptr;
  }
  GError* error = nullptr;
  // The null parent keeps the lookup inside this folder, so an installed schema is never found in
  // its place. A folder without compiled schemas gives null, and both settings objects then stay
  // null.
  GSettingsSchemaSource* source = g_settings_schema_source_new_from_directory(folder.c_str(), nullptr, FALSE, &error);
  g_clear_error(&error);
  return source;
}

// Null when the schema or one of its keys is missing: GSettings aborts on an unknown key.
GSettings* open(GSettingsSchemaSource* source, GSettingsBackend* backend, const char* id,
                std::initializer_list<const char*> keys) {
  if (!source) return nullptr;
  // TRUE also searches the parent sources, since the default source is a chain with one link per
  // data directory.
  GSettingsSchema* schema = g_settings_schema_source_lookup(source, id, TRUE);
  if (!schema) return nullptr;
  bool complete = true;
  for (const char* key : keys) complete = complete && g_settings_schema_has_key(schema, key);
  // A null backend selects the default one, a null path the path fixed in the schema.
  GSettings* settings = complete ? g_settings_new_full(schema, backend, nullptr) : nullptr;
  // The settings object holds its own reference to the schema, so this one is dropped whether or
  // not a key was missing.
  g_settings_schema_unref(schema);
  return settings;
}

std::vector<std::string> strings(GSettings* settings, const char* key) {
  std::vector<std::string> values;
  if (!settings) return values;
  gchar** list = g_settings_get_strv(settings, key);
  // The array ends with a null pointer; each string is copied because the array is freed right
  // after.
  for (gchar** value = list; *value; ++value) values.emplace_back(*value);
  g_strfreev(list);
  return values;
}

// The result is a floating reference that g_settings_set_value consumes, so callers don't unref
// it. Naming the type up front lets an empty vector become a valid empty array.
GVariant* stringArray(const std::vector<std::string>& values) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE_STRING_ARRAY);
  for (const auto& value : values) g_variant_builder_add(&builder, "s", value.c_str());
  return g_variant_builder_end(&builder);
}

}  // namespace

GSettingsInputSources::GSettingsInputSources(const std::string& schemaFolder) {
  GSettingsSchemaSource* source = schemaSource(schemaFolder);
  GSettingsBackend* backend = schemaFolder.empty() ? nullptr : g_memory_settings_backend_new();
  sources_ = open(source, backend, sourcesSchema, {sourcesKey});
  shell_ = open(source, backend, shellSchema, {enabledKey, disabledKey});
  // Each settings object keeps its own reference to the backend, so the values in memory live as
  // long as they do.
  if (backend) g_object_unref(backend);
  if (source) g_settings_schema_source_unref(source);
}

GSettingsInputSources::~GSettingsInputSources() {
  if (sources_) g_object_unref(sources_);
  if (shell_) g_object_unref(shell_);
}

std::vector<InputSources::Source> GSettingsInputSources::sources() const {
  std::vector<Source> list;
  if (!sources_) return list;
  GVariant* value = g_settings_get_value(sources_, sourcesKey);
  GVariantIter iter;
  g_variant_iter_init(&iter, value);
  const gchar* type = nullptr;
  const gchar* id = nullptr;
  while (g_variant_iter_next(&iter, "(&s&s)", &type, &id)) list.push_back({type, id});
  // The & in the format makes type and id point into this variant, so it may go only after the
  // pairs are copied.
  g_variant_unref(value);
  return list;
}

bool GSettingsInputSources::setSources(const std::vector<Source>& list) {
  if (!sources_) return false;
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("a(ss)"));
  for (const auto& source : list) g_variant_builder_add(&builder, "(ss)", source.type.c_str(), source.id.c_str());
  const bool written = g_settings_set_value(sources_, sourcesKey, g_variant_builder_end(&builder));
  // Written through before the user logs out, which may come right after this click.
  g_settings_sync();
  return written;
}

std::vector<std::string> GSettingsInputSources::enabledExtensions() const { return strings(shell_, enabledKey); }

std::vector<std::string> GSettingsInputSources::disabledExtensions() const { return strings(shell_, disabledKey); }

bool GSettingsInputSources::setExtensions(const std::vector<std::string>& enabled,
                                          const std::vector<std::string>& disabled) {
  // Both keys are checked before either is written, so a locked disabled list can't leave just the
  // enabled one changed.
  if (!shell_ || !g_settings_is_writable(shell_, enabledKey) || !g_settings_is_writable(shell_, disabledKey))
    return false;
  // Enabled first: an extension on both lists stays off until it leaves the disabled one.
  const bool written = g_settings_set_value(shell_, enabledKey, stringArray(enabled)) &&
                       g_settings_set_value(shell_, disabledKey, stringArray(disabled));
  g_settings_sync();
  return written;
}

}  // namespace dotaru
