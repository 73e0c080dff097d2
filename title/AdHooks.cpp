/*
 * Sets the title's static switch, or runs its two reward steps in order if a title exists.
 */
#include "title/AdHooks.h"

#include "title/TitleManager.h"

void AdHooks::Int() { TitleManager::SceneJump = true; }

void AdHooks::RewardStart() {
  TitleManager* title = TitleManager::Instance();
  if (!title) return;
  title->Koukoku_();
  title->KoukokuEnd();
}
