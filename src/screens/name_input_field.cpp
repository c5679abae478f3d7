/*
 * Fills the name field from the save on the first frame and writes edits back through
 * PlayerName::Clean.
 */
#include "screens/name_input_field.h"

#include "platform/ui/ui_input_field.h"
#include "platform/ui/ui_text.h"
#include "save/game_save_data.h"
#include "save/player_name.h"
#include "save/var.h"

namespace zeno {

void NameInputField::OnFirstFrame() {
  UiInputField* field = inputField.get();
  if (!field) return;
  // Set here too, so the limit also holds for a field that MenuScreens did not lay out.
  field->characterLimit = static_cast<int>(PlayerName::MAX_LENGTH);
  // A name is never markup: "<color>" in it is shown as typed.
  if (UiText* text = field->textComponent.get()) text->richText = false;
  field->SetText(Var::gameSaveData.playerName, false);
}

void NameInputField::SavePlayerName() {
  UiInputField* field = inputField.get();
  if (!field) return;
  Var::gameSaveData.playerName = PlayerName::Clean(field->text());
  Var::gameSaveData.Save();
  // Cleaning may have changed the text, so the field is refilled from the save.
  field->SetText(Var::gameSaveData.playerName, false);
}

}  // namespace zeno
