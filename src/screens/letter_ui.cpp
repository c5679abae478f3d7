/*
 * Shows letter progress during a race. CollectLetter runs WordSequence, which slides the word in,
 * raises the lit value by one tile and slides the word out again, trading places with the HUD's
 * place text. PlayLetterAddAnimation runs a separate FlyLetter sequence that builds a temporary
 * glyph on the canvas and steers it to its tile. Both read the current word from the save and use
 * the same LetterWordView, and neither changes the save or the race's letter count. That count
 * must already include the new letter when CollectLetter runs, since the tile to light is worked
 * out from it.
 */
#include "screens/letter_ui.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/game_ui.h"
#include "screens/hud_ui.h"
#include "screens/letter_word_view.h"
#include "screens/ui_random.h"
#include "session/game_logic.h"

namespace zeno {
namespace {

int LettersOfWord() {
  // Settled letters are in the save and this race's letters in GameLogic, so 2 saved and 1 from
  // the race give 3. The saved count is -1 between words; the clamp turns that into 0 when the
  // race has none.
  const GameLogic* logic = The::gameLogic.get();
  return std::max(0, Var::gameSaveData.collectedLetterCharsCount + (logic ? logic->collectedLetterCount : 0));
}

HudUI* Hud() {
  GameUI* ui = The::gameUI.get();
  return ui ? ui->hud.get() : nullptr;
}

}  // namespace

char LetterUI::GetNextLetterChar() {
  const GameLogic* logic = The::gameLogic.get();
  return Var::gameSaveData.NextLetterChar(logic ? logic->collectedLetterCount : 0);
}

void LetterUI::OnCreated() {
  if (UiRect* c = letterContainerObj.get()) c->gameObject().SetActive(false);
}

bool LetterUI::shown() const {
  const UiRect* c = letterContainerObj.get();
  return c && c->gameObject().activeSelf();
}

void LetterUI::CollectLetter() {
  // The old sequence is stopped first, or its last step would hide the container while the new one
  // is still showing the word.
  StopSequence(wordSequence_);
  wordSequence_ = StartSequence(WordSequence());
}

Task LetterUI::WordSequence() {
  const std::string& text = Var::gameSaveData.currentLetterText;
  if (text.empty()) {
    log::Warning("Letter text is null");
    co_return;
  }
  LetterWordView* view = word.get();
  UiRect* container = letterContainerObj.get();
  if (!view || !container) co_return;
  view->SetWord(text);
  // Up to the letter before this one: the new one lights up once the word is in.
  const float before = static_cast<float>(std::max(LettersOfWord() - 1, 0));
  if (!container->gameObject().activeSelf()) {
    container->gameObject().SetActive(true);
    if (HudUI* hud = Hud()) hud->HidePlaceTextWithAnimation();
    if (UiAnimator* a = textAnimator.get()) a->SetTrigger(SHOW_TRIGGER);
    view->SetValue(before);
    co_await Wait::Seconds(0.2);
  } else {
    view->SetValue(std::min(view->value(), before));
  }
  co_await Wait::Seconds(0.65);
  // On a first showing with 3 letters in total, the value starts at 2 and eases to 3 within 0.1
  // seconds, which lights the third tile.
  const float from = view->value();
  for (float t = 0; t < 1;) {
    co_await Wait::NextFrame();
    t = std::min(1.0f, t + Time::deltaTime() / 0.1f);
    if (LetterWordView* v = word.get()) v->SetValue(from + t * t * (3 - 2 * t));
  }
  co_await Wait::Seconds(1.5);
  if (UiAnimator* a = textAnimator.get()) a->SetTrigger(HIDE_TRIGGER);
  co_await Wait::Seconds(0.1);
  if (HudUI* hud = Hud()) hud->ShowPlaceTextWithAnimation();
  co_await Wait::Seconds(0.4);
  if (UiRect* c = letterContainerObj.get()) c->gameObject().SetActive(false);
}

void LetterUI::PlayLetterAddAnimation(glm::vec3 startPosition, int letterIndex) {
  if (!gameObject().activeInHierarchy()) return;
  const std::string& text = Var::gameSaveData.currentLetterText;
  if (text.empty()) return;
  // An index past the word lands on its last letter: 7 in a five-letter word becomes 4. The empty
  // check above keeps the upper bound from falling to -1.
  const int index = std::clamp(letterIndex, 0, static_cast<int>(text.size()) - 1);
  const char letter =
      static_cast<char>(std::toupper(static_cast<unsigned char>(text[static_cast<std::size_t>(index)])));
  StartSequence(FlyLetter(startPosition, index, letter));
}

Task LetterUI::FlyLetter(glm::vec3 startPosition, int letterIndex, char letter) {
  UiCanvas* canvas = gameObject().GetComponentInParent<UiCanvas>();
  if (!canvas) co_return;
  GameObject& object = engine().CreateObject("FlyingLetter", &canvas->gameObject().transform());
  UiRect& rect = object.AddComponent<UiRect>();
  rect.Anchor({0, 0}).Size({140, 140});
  UiText& glyph = object.AddComponent<UiText>();
  glyph.SetText(std::string(1, letter));
  glyph.fontSize = 120;
  glyph.color = UiStyle::PRIMARY_TOP;
  glyph.outlineWidth = 8;
  glyph.outlineColor = UiStyle::INK_DARK;
  glyph.raycastTarget = false;
  Ref<UiRect> flying(&rect);

  // The middle of the canvas is the starting point when there is no main camera to project the
  // pickup with.
  glm::vec2 start = canvas->size() * 0.5f;
  if (Camera* cam = Camera::main()) canvas->WorldToCanvas(*cam, startPosition, start);
  rect.anchoredPosition = start;
  co_await Wait::Seconds(0.2);

  RandomStream& random = UiRandom();
  const float travel = random.Range(0.6f, 0.7f);
  const float offset = random.Range(150.0f, 250.0f);
  // The path bows towards the middle of the screen: a start in the left half swings right, one in
  // the right half swings left.
  const glm::vec2 side = start.x <= canvas->size().x * 0.5f ? glm::vec2(1, 0) : glm::vec2(-1, 0);
  for (float t = 0; t < 1;) {
    co_await Wait::NextFrame();
    UiRect* r = flying.get();
    if (!r) co_return;
    t = std::min(1.0f, t + Time::deltaTime() / travel);
    const LetterWordView* view = word.get();
    // Asked again each frame, so the glyph keeps aiming at the tile while the row moves.
    const glm::vec2 target = view ? view->TileCanvasCenter(letterIndex) : start;
    // The sine is 0 at both ends, so the bow shifts neither the start nor the landing and is
    // widest at t = 0.5. The scale shrinks from 1 to 0.55 on the way.
    const float s = t * t * (3 - 2 * t);
    r->anchoredPosition =
        start + (target - start) * s + side * offset * std::sin(std::numbers::pi_v<float> * t);
    r->localScale = glm::vec2(1.0f - 0.45f * s);
  }
  if (UiRect* r = flying.get()) engine().Destroy(r->gameObject());
}

}  // namespace zeno
