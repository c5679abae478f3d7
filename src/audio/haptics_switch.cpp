/*
 * Offers itself as the haptics settings target and applies the saved vibration choice at creation;
 * later changes take the same path.
 */
#include "audio/haptics_switch.h"

#include "platform/haptics/haptics.h"
#include "save/settings_save_data.h"
#include "save/var.h"

namespace zeno {

void HapticsSwitch::OnCreated() {
  OfferService<HapticsSettingsTarget>(*this);
  SetHapticsEnabled(Var::settingsSaveData.vibrationsEnabled);
}

void HapticsSwitch::SetHapticsEnabled(bool enabled) {
  Service<Haptics>().SetEnabled(enabled);
}

}  // namespace zeno
