// The entry point Fcitx5 looks for in the shared object.
#include <fcitx-utils/log.h>
#include <fcitx/addonfactory.h>
#include <fcitx/addonmanager.h>

#include "DotaruCore/DataFolder.h"
#include "DotaruCore/PatternTable.h"
#include "frontends/fcitx5/DotaruAddon.h"

namespace dotaru {

class DotaruAddonFactory : public fcitx::AddonFactory {
 public:
  // Without its data the core would stop the whole process: Fcitx5 then goes on without Dotaru.
  fcitx::AddonInstance* create(fcitx::AddonManager* manager) override {
    if (!DataFolder::firstExisting(DataFolder::candidates())) {
      FCITX_ERROR() << "Dotaru is not loaded: " << DataFolder::missingMessage;
      return nullptr;
    }
    PatternTable::shared();  // read now rather than on the first key
    return new DotaruAddon(*manager->instance());
  }
};

}  // namespace dotaru

FCITX_ADDON_FACTORY(dotaru::DotaruAddonFactory)
