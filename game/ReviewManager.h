// Asks the store for a review of the app. Its identifiers are product settings that the scene gives it; the
// request runs only where the component is configured to allow it.
#pragma once

#include <string>

#include "app/SceneSingleton.h"

class ReviewManager : public app::SceneSingleton2<ReviewManager> {
 public:
  int _iosID = 0;  // not used on this platform
  std::string _androidID;
  bool _canReviewInApp = false;

  bool CanReviewInApp() const { return _canReviewInApp; }
  void Init() override {}
  // Opens the Android store's page of the app.
  void RequestReview();
};
