#pragma once
// A development helper: keeps its object turned towards a target about the vertical axis, at a
// limited turning speed, and offers a logging hook to try the log from content.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class GameObject;

class DebugText : public Component {
 public:
  Ref<GameObject> tar;  // the object to face
  float speed = 0;  // degrees per second

  void update() override;

  // 2 writes "222222"; 1 writes "111111"; every value but 2 then writes an error line.
  void dEBUG(int inedx);
  void IntanceEneny() {}
};

}  // namespace ws
