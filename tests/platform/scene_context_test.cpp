/*
 * Checks how a scene context hands out an implementation of an interface. A component offers
 * itself when created, another looks the interface up through the engine's context, and with no
 * offer standing the interface's own default bodies answer. Offers end on withdrawal or with the
 * component that made them.
 */
#include "platform/scene/scene_context.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/engine.h"

namespace zeno {
namespace {

// A context interface: empty default bodies make it its own null version.
class Chime {
 public:
  virtual ~Chime() = default;
  virtual std::string Ring() { return "silence"; }
};

class Bell : public Component, public Chime {
 public:
  std::string Ring() override { return "bell"; }

 protected:
  void OnCreated() override { OfferService<Chime>(*this); }
};

class Listener : public Component {
 public:
  // Looks the service up on each call and keeps no reference, so a bell destroyed in between is
  // not called.
  std::string Heard() const { return Service<Chime>().Ring(); }
};

TEST(SceneContextTest, NobodyOfferingGivesTheNullVersion) {
  SceneContext context;
  EXPECT_EQ(context.Find<Chime>(), nullptr);
  EXPECT_EQ(context.Get<Chime>().Ring(), "silence");
}

TEST(SceneContextTest, AComponentsOfferLapsesWhenItIsDestroyed) {
  Engine engine;
  GameObject& listener = engine.CreateObject("listener");
  Listener& ears = listener.AddComponent<Listener>();
  GameObject& bell = engine.CreateObject("bell");
  bell.AddComponent<Bell>();
  EXPECT_EQ(ears.Heard(), "bell");

  engine.DestroyImmediate(bell);
  EXPECT_EQ(ears.Heard(), "silence");
  EXPECT_EQ(engine.context().Find<Chime>(), nullptr);
}

TEST(SceneContextTest, WithdrawingSomeoneElsesOfferChangesNothing) {
  class Named : public Chime {
   public:
    explicit Named(std::string name) : name_(std::move(name)) {}
    std::string Ring() override { return name_; }

   private:
    std::string name_;
  };
  SceneContext context;
  Named first("first"), second("second");
  context.Offer<Chime>(first);
  context.Offer<Chime>(second);
  // The second offer has replaced the first, so this late withdrawal must not remove it.
  context.Withdraw<Chime>(first);
  EXPECT_EQ(context.Get<Chime>().Ring(), "second");
  // Withdrawing the current offer does not bring the first one back.
  context.Withdraw<Chime>(second);
  EXPECT_EQ(context.Get<Chime>().Ring(), "silence");
}

}  // namespace
}  // namespace zeno
