#pragma once
// ItemSlot_Sc: one slot view showing an item: its frame picture, its icon, how many units are left,
// and the rarity display (stars, glow, sparkle). The run's item bar and the lobby's deck slots use it;
// itemslot_text, the lobby's item window, adds the description, the name and the cool time.
//
// ChangeItem shows a new item (with a use flash when the view has a flash template); ChangeCount shows
// a new count with a use flash. A flash is an instance of UseEffect made as a child of the topmost
// object of the slot's hierarchy (so it draws over the whole bar) and placed on the slot.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "items/items.h"
#include "items/ui/rarity_objects.h"

namespace items {

class ItemSlot_Sc : public engine::Behaviour, public RarityObjects {
 public:
  engine::Ref<engine::ui::Image> Frame;
  engine::Ref<engine::ui::Image> Item;
  engine::Ref<engine::ui::Text> ItemCount;
  engine::Prefab UseEffect;  // may be unset on views that never flash

  void ChangeItem(const ItemPicture& _image, int _count, int _Rarity, const ItemPicture& _frameImage);
  // Needs UseEffect: a view without one logs an error and only shows the count.
  void ChangeCount(int _count);

 private:
  void Flash();
};

class itemslot_text : public ItemSlot_Sc {
 public:
  engine::Ref<engine::ui::Text> ExplanatoryText;
  engine::Ref<engine::ui::Text> NameText;
  engine::Ref<engine::ui::Text> CoolTimeText;

  void ChangeText(const std::string& _text, const std::string& nametext, const std::string& cooltime);
};

}  // namespace items
