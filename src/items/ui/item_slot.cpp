/*
 * Updates a slot view's pictures, count and rarity, playing a flash when a template is set, and
 * fills the item window's texts. Unset references are skipped, so a view may have just some of the
 * parts.
 */
#include "items/ui/item_slot.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "items/item_pictures.h"

namespace items {

void ItemSlot_Sc::Flash() {
  // Climbs to the root of the hierarchy; a slot without a parent is its own root.
  engine::Transform* top = &transform();
  while (top->parent() != nullptr) top = top->parent();
  engine::GameObject& flash = engine().Instantiate(UseEffect, &top->gameObject());
  auto* here = gameObject().GetComponent<engine::ui::RectTransform>();
  auto* there = flash.GetComponent<engine::ui::RectTransform>();
  // Copies position() because the two have different parents; without both rect transforms the
  // flash stays where it was made.
  if (here != nullptr && there != nullptr) there->SetPosition(here->position());
}

void ItemSlot_Sc::ChangeItem(const ItemPicture& _image, int _count, int _Rarity, const ItemPicture& _frameImage) {
  if (UseEffect) Flash();
  if (Item) Item->sprite = PictureSprite(_image);
  if (ItemCount) ItemCount->SetText(std::to_string(_count));
  if (Frame) Frame->sprite = PictureSprite(_frameImage);
  ShowRarity(*this, _Rarity);
}

void ItemSlot_Sc::ChangeCount(int _count) {
  if (UseEffect) {
    Flash();
  } else {
    engine::Log::Error("ItemSlot_Sc: no UseEffect template for the count's flash");
  }
  if (ItemCount) ItemCount->SetText(std::to_string(_count));
}

void itemslot_text::ChangeText(const std::string& _text, const std::string& nametext, const std::string& cooltime) {
  if (ExplanatoryText) ExplanatoryText->SetText(_text);
  if (NameText) NameText->SetText(nametext);
  if (CoolTimeText) CoolTimeText->SetText(cooltime);
}

}  // namespace items
