/*
 * Writes one row's texts and switches its highlight; an unset reference is skipped and the others
 * are still written.
 */
#include "lobby/list_me.h"

namespace lobby {

void List_Me::InitDatas(int n, std::string name, int score) {
  if (Number) Number->SetText(std::to_string(n));
  if (Name) Name->SetText(std::move(name));
  if (Score) Score->SetText(std::to_string(score));
}

void List_Me::MarkOwnRow(bool own) {
  if (OwnRowMark) OwnRowMark->SetActive(own);
}

}  // namespace lobby
