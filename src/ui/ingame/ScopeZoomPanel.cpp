/*
 * Shows the scope's magnification while aiming and lets two touch buttons step it. The weapon and
 * its zoom are looked up afresh each frame and at each click, so nothing here goes stale when the
 * weapon changes.
 */
#include "ui/ingame/ScopeZoomPanel.h"

#include <cstdio>

#include "core/GameManager.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "weapons/ScopeZoom.h"
#include "weapons/ScopedWeapon.h"

namespace ws {

namespace {
void setShown(const Ref<GameObject>& go, bool shown) {
  if (GameObject* g = go.get(); g && g->activeSelf() != shown) g->setActive(shown);
}
}  // namespace

// The cast gives null for a weapon without a scope as well as for no weapon.
ScopedWeapon* ScopeZoomPanel::Weapon() { return dynamic_cast<ScopedWeapon*>(GameManager::Get()->WeaponBasic.get()); }

ScopeZoom* ScopeZoomPanel::Zoom() {
  ScopedWeapon* weapon = Weapon();
  return weapon ? weapon->getComponent<ScopeZoom>() : nullptr;
}

void ScopeZoomPanel::start() {
  if (Button* in = zoomIn.get())
    in->onClick.addListener([] {
      if (ScopeZoom* zoom = Zoom()) zoom->StepBy(1);
    });
  if (Button* out = zoomOut.get())
    out->onClick.addListener([] {
      if (ScopeZoom* zoom = Zoom()) zoom->StepBy(-1);
    });
  setShown(readout, false);
  setShown(buttons, false);
}

void ScopeZoomPanel::lateUpdate() {
  ScopedWeapon* weapon = Weapon();
  ScopeZoom* zoom = Zoom();
  // A zoom is found only through a weapon, so testing zoom first also guards the weapon calls
  // below.
  const bool hunting = zoom && weapon->enabled() && !GameManager::Get()->isShotMove;
  setShown(buttons, hunting && engine().system<InputSystem>().touchSupported());
  setShown(readout, hunting && weapon->isAiming);
  if (!hunting || !weapon->isAiming) return;
  if (Text* t = magnification.get()) {
    // "4.0×" takes six bytes in UTF-8, with two for the sign and one for the terminator.
    char line[16];
    std::snprintf(line, sizeof line, "%.1f\u00d7", static_cast<double>(weapon->ScopeMagnification()));
    t->text = line;
  }
}

}  // namespace ws
