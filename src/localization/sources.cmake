# Translated texts: the game's own table, formatting, plurals and labels.
target_sources(zeno_game PRIVATE
  localization/localization_format.cpp
  localization/localization_list.cpp
  localization/localization_manager.cpp
  localization/localization_system_language.cpp
  localization/localized_number.cpp
  localization/localized_text.cpp
  localization/localized_text_transformation.cpp
  localization/localized_text_widget.cpp
  localization/orvo_localized_text.cpp
  localization/plural_block.cpp)
