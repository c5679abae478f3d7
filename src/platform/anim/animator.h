#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace zeno {

// An animation controller as the driving code sees it: named parameters (triggers, bools, floats,
// integers) addressed by hash. A trigger counts how often it was fired since it was last reset, so
// a pose player notices every firing without consuming it and tests read back what was asked.
class Animator : public Component {
 public:
  static int StringToHash(std::string_view name);

  void SetTrigger(int id);
  void ResetTrigger(int id);
  // How often the trigger was fired since it was last reset.
  int TriggerCount(int id) const;
  void SetBool(int id, bool value);
  bool GetBool(int id) const;
  void SetFloat(int id, float value);
  float GetFloat(int id) const;
  void SetInteger(int id, int value);
  int GetInteger(int id) const;

 private:
  struct Parameter {
    int id = 0;
    float value = 0;
  };
  Parameter& Slot(int id);
  const Parameter* Find(int id) const;

  std::vector<Parameter> parameters_;
};

}  // namespace zeno
