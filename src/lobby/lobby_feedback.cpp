// LobbyManeger: the feedback and present-code windows. The feedback and present buttons are bound to
// OpenFeedbackWin and OpenPresentWin; until the windows are built here they open nothing.

#include "lobby/lobby_maneger.h"

namespace lobby {

void LobbyManeger::OpenFeedbackWin() {}
void LobbyManeger::CloseFeedBackWin() {}
void LobbyManeger::SendFeedBack() {}
void LobbyManeger::OpenPresentWin() {}
void LobbyManeger::ClosePresntPanel() {}
void LobbyManeger::PresentDone() {}

void LobbyManeger::HideDimed() { Show(Dimed, false); }

}  // namespace lobby
