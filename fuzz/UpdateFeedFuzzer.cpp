// The update feed parsed from any bytes: every version offered is complete and well formed,
// the newest is newer than the running version and than every other one, and versions compare
// as an order does.
#include <QByteArray>
#include <QString>

#include "Dotaru/updates/UpdateFeed.h"
#include "fuzz/Check.h"

namespace {

int sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dotaru;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto items = UpdateFeed::parse(bytes);
  if (!items) return 0;

  const QString running = QStringLiteral("1.2.3");
  for (const auto& item : *items) {
    FUZZ_CHECK(item.url.isValid() && !item.url.host().isEmpty());
    FUZZ_CHECK(item.size > 0 && item.size <= UpdateFeed::maxPackageSize);
    FUZZ_CHECK(item.sha256.size() == 32);
    FUZZ_CHECK(item.signature.size() == 64);
    FUZZ_CHECK(UpdateFeed::compareVersions(item.version, item.version) == 0);
  }
  const auto newest = UpdateFeed::newest(*items, running);
  if (newest) FUZZ_CHECK(UpdateFeed::compareVersions(newest->version, running) > 0);
  for (const auto& item : *items) {
    if (newest) FUZZ_CHECK(UpdateFeed::compareVersions(item.version, newest->version) <= 0);
    else FUZZ_CHECK(UpdateFeed::compareVersions(item.version, running) <= 0);
    for (const auto& other : *items)
      FUZZ_CHECK(sign(UpdateFeed::compareVersions(item.version, other.version)) ==
                 -sign(UpdateFeed::compareVersions(other.version, item.version)));
  }
  return 0;
}
