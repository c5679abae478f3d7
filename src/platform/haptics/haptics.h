#pragma once

namespace zeno {

// Short vibration pulses of the device. The host offers the device's haptics to the scene context
// (rumble where the device has it); without one, and with haptics switched off in the settings,
// nothing vibrates. The empty bodies are the null version.
class Haptics {
 public:
  enum class Impact { Light, Medium, Heavy };

  virtual ~Haptics() = default;
  virtual void Pulse(Impact /*impact*/) {}
  // The player's switch: while off, pulses do nothing.
  virtual void SetEnabled(bool /*enabled*/) {}
  virtual bool enabled() const { return false; }
};

}  // namespace zeno
