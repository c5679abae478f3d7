/*
 * Models the pickups out of low-poly primitives and registers a template for each. A builder wires
 * an item to its trigger through Pickup and hangs the mesh below the root through Graphics; the
 * carried magnet, the sword and the melee ring are built without a pickup trigger, since other
 * items refer to them. Meshes and the material are function statics, made on first use and shared
 * from then on. Templates that refer to others are registered after them, and a filler finally
 * passes the pointers and the letter meshes to the resource manager.
 */
#include "content/pickup_kit.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/content_pack.h"
#include "content/letter_glyphs.h"
#include "content/track_low_poly.h"
#include "pickups/coin.h"
#include "pickups/gem.h"
#include "pickups/key_pickup.h"
#include "pickups/letter_item.h"
#include "pickups/lightning_strike_item.h"
#include "pickups/magnet.h"
#include "pickups/magnet_power_up.h"
#include "pickups/melee_ring.h"
#include "pickups/melee_weapon.h"
#include "pickups/pickup_layer.h"
#include "pickups/pickup_trigger.h"
#include "pickups/weapon_item.h"
#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "registry/pickup_record.h"
#include "registry/resource_manager.h"

namespace zeno {
namespace {

// The base colours. The mesh builders multiply them to tell faces apart, as with GEM * 0.8f on
// every second facet.
const Color GOLD = Color::FromBytes(255, 204, 51);
const Color GOLD_RIM = Color::FromBytes(214, 150, 28);
const Color GEM = Color::FromBytes(80, 220, 255);
const Color GEM_DEEP = Color::FromBytes(120, 80, 240);
const Color MAGNET_RED = Color::FromBytes(230, 45, 50);
const Color STEEL = Color::FromBytes(220, 225, 235);
const Color BOLT = Color::FromBytes(255, 236, 60);
const Color LETTER = Color::FromBytes(255, 120, 40);

// The default reach of Pickup, wider than the coin's 0.95 outline, so a pawn need not touch the
// drawn shape to collect it.
constexpr float TRIGGER_RADIUS = 1.6f;
// Beyond this far ahead a coin spans 30 pixels at most on a tall phone screen.
constexpr float FAR_PICKUP_DISTANCE = 40;

// One material serves all the pickups, since their colours are part of the meshes; a change to it
// shows on all of them.
const std::shared_ptr<Material>& PickupMaterial() {
  static const auto material = std::make_shared<Material>(Material::Shader::Simple, "Pickup");
  return material;
}

// The visible part of a pickup, under its root so the root's scale and turn carry it.
Transform& Graphics(GameObject& root, const std::shared_ptr<Mesh>& mesh, const glm::vec3& at = glm::vec3(0)) {
  GameObject& graphics = root.engine().CreateObject("Graphics", &root.transform());
  graphics.transform().SetLocalPosition(at);
  graphics.AddComponent<MeshFilter>(mesh);
  graphics.AddComponent<MeshRenderer>(PickupMaterial());
  // The carried magnet and the sword do not go through Pickup, so this is where their visible part
  // gets its layer.
  graphics.SetLayer(PICKUP_LAYER);
  return graphics.transform();
}

// Puts a trigger and an item on the root and points them at each other, so the trigger can reach
// the item it belongs to and the item its collider. ItemType needs a collider field and has to fit
// the trigger's item pointer. The graphics are left to the caller.
template <class ItemType>
ItemType& Pickup(GameObject& root, float radius = TRIGGER_RADIUS) {
  root.SetLayer(PICKUP_LAYER);
  auto& trigger = root.AddComponent<PickupTrigger>(radius);
  ItemType& item = root.AddComponent<ItemType>();
  item.collider = &trigger;
  trigger.item = &item;
  return item;
}

// --- meshes

std::shared_ptr<Mesh> CoinMesh() {
  // Three layers stacked through the coin's thickness: the rim disc is 0.2 thick, the raised
  // middle 0.3 and the bars 0.36. Each layer thus stands out of the one before on both sides, by
  // 0.05 and then 0.03, which keeps their faces from lying in one plane. FarCoinMesh repeats these
  // measures, so change both together.
  LowPoly mesh;
  mesh.Disc(glm::vec3(0), 0.95f, 0.2f, 20, GOLD, GOLD_RIM);
  mesh.Disc(glm::vec3(0), 0.65f, 0.3f, 20, GOLD * 1.1f, GOLD_RIM);
  mesh.Bar({-0.15f, -0.38f, 0}, {-0.15f, 0.38f, 0}, 0.15f, 0.36f, GOLD_RIM);
  mesh.Bar({0.15f, -0.38f, 0}, {0.15f, 0.38f, 0}, 0.15f, 0.36f, GOLD_RIM);
  return mesh.Finish("Coin");
}

// The coin as it is seen from afar, where it spans a few dozen pixels at most: a coarser rim, and
// the raised middle and the bars as faces alone (their sides are thinner than a pixel there).
std::shared_ptr<Mesh> FarCoinMesh() {
  constexpr int SIDES = 12;
  LowPoly mesh;
  mesh.Disc(glm::vec3(0), 0.95f, 0.2f, SIDES, GOLD, GOLD_RIM);
  for (float side : {-1.f, 1.f}) {
    // Half the 0.3 thickness of the near coin's middle disc, so the face lies at the same depth in
    // both meshes.
    const glm::vec3 middle(0, 0, 0.15f * side);
    for (int i = 0; i < SIDES; ++i) {
      const float a0 = 2 * math::PI * static_cast<float>(i) / SIDES;
      const float a1 = 2 * math::PI * static_cast<float>(i + 1) / SIDES;
      const glm::vec3 e0 = middle + 0.65f * glm::vec3(std::cos(a0), std::sin(a0), 0);
      const glm::vec3 e1 = middle + 0.65f * glm::vec3(std::cos(a1), std::sin(a1), 0);
      // Rising angles run counter-clockwise seen from +z. The back face swaps its last two corners
      // so that it points to -z, and is drawn a little darker.
      if (side > 0)
        mesh.Tri(middle, e0, e1, GOLD * 1.1f);
      else
        mesh.Tri(middle, e1, e0, GOLD * 1.1f * 0.9f);
    }
    for (float x : {-0.15f, 0.15f}) {
      // The outline of the near coin's bars: 0.075 is half their 0.15 width, 0.455 is the 0.38
      // half length plus that 0.075, and 0.18 is half their 0.36 depth.
      const glm::vec3 lo(x - 0.075f, -0.455f, 0.18f * side), hi(x + 0.075f, 0.455f, 0.18f * side);
      const glm::vec3 a = lo, b(hi.x, lo.y, lo.z), c = hi, d(lo.x, hi.y, lo.z);
      if (side > 0)
        mesh.Quad(a, b, c, d, GOLD_RIM);
      else
        mesh.Quad(a, d, c, b, GOLD_RIM);
    }
  }
  return mesh.Finish("FarCoin");
}

// A brilliant: a flat table on a crown of facets over a pointed pavilion.
std::shared_ptr<Mesh> GemMesh() {
  LowPoly mesh;
  const int sides = 8;
  const float girdle = 0.7f, table = 0.4f, crown = 0.35f, pavilion = -0.75f;
  // A corner of a horizontal ring of radius r at height y. Index i + 1 may reach sides, which is a
  // full turn and lands on the first corner again, so the last facet closes the ring.
  auto ring = [&](float r, float y, int i) {
    const float a = 2 * math::PI * static_cast<float>(i) / sides;
    return glm::vec3(std::cos(a) * r, y, std::sin(a) * r);
  };
  const glm::vec3 top(0, crown, 0), point(0, pavilion, 0);
  // Each step adds one slice: a table triangle, a crown quad and a pavilion triangle. The shades
  // alternate by slice, so the number of sides has to stay even, or two neighbours of the same
  // shade would meet where the ring closes.
  for (int i = 0; i < sides; ++i) {
    const Color facet = i % 2 == 0 ? GEM : GEM * 0.8f;
    // The corner i + 1 comes before i because the ring lies in the xz plane, where this order
    // makes the triangle face up.
    mesh.Tri(top, ring(table, crown, i + 1), ring(table, crown, i), GEM * 1.1f);
    mesh.Quad(ring(table, crown, i), ring(table, crown, i + 1), ring(girdle, 0, i + 1), ring(girdle, 0, i),
              facet);
    mesh.Tri(ring(girdle, 0, i), ring(girdle, 0, i + 1), point, i % 2 == 0 ? GEM_DEEP : GEM_DEEP * 0.8f);
  }
  return mesh.Finish("Gem");
}

std::shared_ptr<Mesh> KeyMesh() {
  LowPoly mesh;
  const int sides = 10;
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2 * math::PI * i / sides, a1 = 2 * math::PI * (i + 1) / sides;
    const glm::vec3 c(0, 0.55f, 0);
    mesh.Bar(c + 0.38f * glm::vec3(std::cos(a0), std::sin(a0), 0),
             c + 0.38f * glm::vec3(std::cos(a1), std::sin(a1), 0), 0.16f, 0.16f, GOLD);
  }
  mesh.Bar({0, 0.2f, 0}, {0, -0.9f, 0}, 0.17f, 0.17f, GOLD_RIM);
  mesh.Bar({0, -0.6f, 0}, {0.3f, -0.6f, 0}, 0.14f, 0.14f, GOLD);
  mesh.Bar({0, -0.85f, 0}, {0.38f, -0.85f, 0}, 0.14f, 0.14f, GOLD);
  return mesh.Finish("Key");
}

// A horseshoe magnet, open end up, with steel poles.
std::shared_ptr<Mesh> MagnetMesh(float scale) {
  // Every length carries the scale, so the carried magnet at 0.7 keeps the proportions of the
  // pickup at 1.
  LowPoly mesh;
  const int sides = 8;
  const float r = 0.45f * scale, w = 0.28f * scale, depth = 0.3f * scale;
  for (int i = 0; i < sides; ++i) {
    // Angles from pi to 2 pi trace the lower half circle from (-r, 0) to (r, 0), where the two
    // straight arms take over and lead up to the poles.
    const float a0 = math::PI + math::PI * i / sides, a1 = math::PI + math::PI * (i + 1) / sides;
    mesh.Bar(r * glm::vec3(std::cos(a0), std::sin(a0), 0), r * glm::vec3(std::cos(a1), std::sin(a1), 0), w,
             depth, MAGNET_RED);
  }
  for (float side : {-1.f, 1.f}) {
    mesh.Bar({side * r, 0, 0}, {side * r, 0.35f * scale, 0}, w, depth, MAGNET_RED);
    mesh.Bar({side * r, 0.4f * scale, 0}, {side * r, 0.6f * scale, 0}, w, depth, STEEL);
  }
  return mesh.Finish("Magnet");
}

// A zigzag of three bars, each starting at the point where the one before ends; move a corner in
// both bars that share it, or the bolt breaks apart.
std::shared_ptr<Mesh> BoltMesh() {
  LowPoly mesh;
  mesh.Bar({0.25f, 0.9f, 0}, {-0.2f, 0.05f, 0}, 0.26f, 0.22f, BOLT);
  mesh.Bar({-0.2f, 0.05f, 0}, {0.25f, 0.05f, 0}, 0.26f, 0.22f, BOLT);
  mesh.Bar({0.25f, 0.05f, 0}, {-0.25f, -0.9f, 0}, 0.26f, 0.22f, BOLT * 0.92f);
  return mesh.Finish("Lightning");
}

// A broad sword standing point up: blade, cross guard, grip and pommel.
std::shared_ptr<Mesh> SwordMesh(float scale) {
  LowPoly mesh;
  // Scales positions only; widths, depths and the pommel's radius have to be multiplied by the
  // scale separately.
  const auto at = [scale](float x, float y) { return glm::vec3(x, y, 0) * scale; };
  mesh.Bar(at(0, 0.1f), at(0, 1.15f), 0.2f * scale, 0.06f * scale, STEEL);
  // The tip is a flat triangle as wide as the blade, 0.1 to either side. It is added twice with
  // opposite corner order, so it has a face to the front and one to the back.
  mesh.Tri(at(-0.1f, 1.15f), at(0.1f, 1.15f), at(0, 1.4f), STEEL);
  mesh.Tri(at(0.1f, 1.15f), at(-0.1f, 1.15f), at(0, 1.4f), STEEL * 0.8f);
  mesh.Bar(at(-0.3f, 0.05f), at(0.3f, 0.05f), 0.1f * scale, 0.12f * scale, GOLD);
  mesh.Bar(at(0, -0.05f), at(0, -0.38f), 0.09f * scale, 0.09f * scale, Color::FromBytes(110, 60, 30));
  mesh.Ball(at(0, -0.45f), 0.08f * scale, GOLD);
  return mesh.Finish("Sword");
}

// Each stroke is a line in glyph units, from (x, y) to (z, w). Subtracting the centre first puts
// the middle of the glyph cell at the origin, so the letter turns about its own middle; a point
// one unit right of the centre ends up at x = 0.3.
std::shared_ptr<Mesh> LetterMesh(char letter) {
  LowPoly mesh;
  const float unit = 0.3f;
  const glm::vec3 centre(LetterGlyphs::WIDTH / 2, LetterGlyphs::HEIGHT / 2, 0);
  for (const glm::vec4& s : LetterGlyphs::Strokes(letter))
    mesh.Bar((glm::vec3(s.x, s.y, 0) - centre) * unit, (glm::vec3(s.z, s.w, 0) - centre) * unit, 0.28f, 0.3f,
             LETTER);
  return mesh.Finish(std::string("Letter ") + letter);
}

// --- templates

void BuildCoin(GameObject& root) {
  // Both meshes are made when the first coin is built; later coins share them.
  static const auto mesh = CoinMesh();
  static const auto far = FarCoinMesh();
  Coin& coin = Pickup<Coin>(root);
  coin.currencyType = CurrencyType::Coins;
  coin.graphicsHolder = &Graphics(root, mesh);
  // The filter is the one Graphics has just added, so the lookup finds it.
  coin.graphicsHolder->gameObject().GetComponent<MeshFilter>()->SetFarMesh(far, FAR_PICKUP_DISTANCE);
}

// Wired like the coin, but with its own turning speed and without a far mesh.
void BuildGem(GameObject& root) {
  static const auto mesh = GemMesh();
  Gem& gem = Pickup<Gem>(root);
  gem.currencyType = CurrencyType::Gems;
  gem.rotationSpeed = 120;
  gem.graphicsHolder = &Graphics(root, mesh);
}

// The item gets no pointer to its graphics here, unlike the coin and the gem.
void BuildKey(GameObject& root) {
  static const auto mesh = KeyMesh();
  Pickup<KeyPickup>(root);
  Graphics(root, mesh);
}

// The magnet as it is carried, so it has no pickup trigger. The graphics and the centre point both
// hang below the pivot and move with it; the centre point lies 0.2 above the pivot, at (1, 2.7, 1)
// from the root.
void BuildMagnetPowerUp(GameObject& root) {
  static const auto mesh = MagnetMesh(0.7f);
  MagnetPowerUp& magnet = root.AddComponent<MagnetPowerUp>();
  magnet.type = PowerUpType::Magnet;
  GameObject& pivot = root.engine().CreateObject("Pivot", &root.transform());
  pivot.transform().SetLocalPosition({1, 2.5f, 1});
  magnet.pivotTransform = &pivot.transform();
  magnet.graphicsHolder = &Graphics(pivot, mesh);
  GameObject& center = root.engine().CreateObject("CenterPoint", &pivot.transform());
  center.transform().SetLocalPosition({0, 0.2f, 0});
  magnet.centerPoint = &center.transform();
}

void BuildLightning(GameObject& root) {
  static const auto mesh = BoltMesh();
  LightningStrikeItem& item = Pickup<LightningStrikeItem>(root);
  item.type = PowerUpType::Lightning;
  Graphics(root, mesh);
}

// The graphics start without a mesh, as one template serves all the letters. The item keeps the
// mesh filter, through which the mesh of a letter can be set.
void BuildLetter(GameObject& root) {
  LetterItem& letter = Pickup<LetterItem>(root);
  letter.type = PowerUpType::Letter;
  Transform& graphics = Graphics(root, nullptr);
  letter.letterMeshFilter = graphics.gameObject().GetComponent<MeshFilter>();
}

void BuildSword(GameObject& root) {
  static const auto mesh = SwordMesh(1);
  MeleeWeapon& sword = root.AddComponent<MeleeWeapon>();
  // Lying flat along the ring, point outwards, so the ring reads as a spinning blade wheel.
  Transform& graphics = Graphics(root, mesh);
  // A turn of -90 degrees about z takes the point of the sword from +y to +x, so outwards means
  // the root's +x direction.
  graphics.SetLocalRotation(math::Euler(0, 0, -90));
  sword.graphicsHolder = &graphics;
}

// A pickup record has room for both a currency and a power-up, and its kind tells which applies.
// The other is a placeholder: Generic here, and Coins in the power-up and key records.
PickupRecord Currency(CurrencyType currency) {
  return {PickupRecord::Kind::Currency, currency, PowerUpType::Generic};
}
PickupRecord PowerUpOf(PowerUpType type) {
  return {PickupRecord::Kind::PowerUp, CurrencyType::Coins, type};
}

}  // namespace

// The order matters where a builder captures another template: the carried magnet comes before the
// magnet, and the sword before the ring before the weapon.
void RegisterPickupKit(ContentPack& pack) {
  using Category = ContentPack::Category;
  const Template* coin =
      pack.RegisterTemplate(Category::Other, Template("Coin", BuildCoin, Currency(CurrencyType::Coins)));
  const Template* gem =
      pack.RegisterTemplate(Category::Other, Template("Gem", BuildGem, Currency(CurrencyType::Gems)));
  const Template* key = pack.RegisterTemplate(
      Category::Other,
      Template("Key", BuildKey,
               PickupRecord{PickupRecord::Kind::Key, CurrencyType::Coins, PowerUpType::Generic}));
  const Template* carried =
      pack.RegisterTemplate(Category::Other, Template("MagnetPowerUp", BuildMagnetPowerUp));
  const Template* magnet = pack.RegisterTemplate(Category::Other, Template(
                                                                      "Magnet",
                                                                      [carried](GameObject& root) {
                                                                        // Held apart from the carried magnet's mesh, which
                                                                        // is made at 0.7 of this size.
                                                                        static const auto mesh =
                                                                            MagnetMesh(1);
                                                                        Magnet& item = Pickup<Magnet>(root);
                                                                        item.type = PowerUpType::Magnet;
                                                                        item.magnetPowerUp = carried;
                                                                        Graphics(root, mesh);
                                                                      },
                                                                      PowerUpOf(PowerUpType::Magnet)));
  const Template* sword = pack.RegisterTemplate(Category::Other, Template("MeleeWeapon", BuildSword));
  const Template* ring =
      pack.RegisterTemplate(Category::Other, Template("meleeRing", [sword](GameObject& root) {
                              root.SetLayer(WEAPON_LAYER);
                              // The trigger reaches 0.8 beyond the ring itself. The ring gets no
                              // mesh of its own, just the sword template to make its blades from.
                              auto& reach = root.AddComponent<SphereCollider>(MeleeRing::RADIUS + 0.8f);
                              reach.SetTrigger(true);
                              MeleeRing& melee = root.AddComponent<MeleeRing>();
                              melee.type = PowerUpType::Weapon;
                              melee.weaponTemplate = sword;
                            }));
  const Template* weapon =
      pack.RegisterTemplate(Category::Other, Template(
                                                 "Weapon",
                                                 [ring](GameObject& root) {
                                                   static const auto mesh = SwordMesh(1.2f);
                                                   WeaponItem& item = Pickup<WeaponItem>(root);
                                                   item.type = PowerUpType::Weapon;
                                                   item.weaponSystem = ring;
                                                   // At scale 1.2 the sword spans about -0.64 to 1.68
                                                   // in height, with its middle near 0.52; lowering it
                                                   // by 0.5 brings that middle close to the root and
                                                   // its trigger.
                                                   Graphics(root, mesh, {0, -0.5f, 0});
                                                 },
                                                 PowerUpOf(PowerUpType::Weapon)));
  const Template* lightning = pack.RegisterTemplate(
      Category::Other, Template("Lightning", BuildLightning, PowerUpOf(PowerUpType::Lightning)));
  const Template* letter =
      pack.RegisterTemplate(Category::Other, Template("Letter", BuildLetter, PowerUpOf(PowerUpType::Letter)));

  pack.AddFiller([=](ResourceManager& resources, const ContentPack&) {
    resources.templates.currencyItems = {coin, gem};
    resources.templates.key = key;
    // The letter is kept out of this list and has a slot of its own below.
    resources.templates.powerUps = {magnet, weapon, lightning};
    resources.weapons.meleeRing = ring;
    resources.templates.letterPowerUp = letter;
    // Built on the filler's first run and copied on later ones, so the 26 meshes are made once.
    static const std::vector<Letter> letters = [] {
      std::vector<Letter> all;
      // The offset from 'A' becomes the enum value, 0 for A and 2 for C, so LetterCharType has to
      // list the letters in order from zero.
      for (char c = 'A'; c <= 'Z'; ++c)
        all.push_back({static_cast<LetterCharType>(c - 'A'), LetterMesh(c)});
      return all;
    }();
    resources.letters = letters;
  });
}

}  // namespace zeno
