// When the player is asked for a store review: the launch counter kept under "REVIW".
#pragma once

namespace game {

struct ReviewStep {
  int review = 0;        // the counter to store
  bool request = false;  // ask for a review now
};

// One finished launch: the 10th asks where the store can review in the app (and the counter jumps past the
// window so it never asks again); where it cannot, the count starts over.
ReviewStep CountLaunch(int review, bool canReviewInApp);

}  // namespace game
