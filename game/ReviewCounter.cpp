/*
 * Advances the launch counter and decides when a review is requested.
 */
#include "game/ReviewCounter.h"

namespace game {

namespace {
constexpr int kFirstAsk = 10;
constexpr int kLastAsk = 98;
constexpr int kAsked = 100;
}  // namespace

ReviewStep CountLaunch(int review, bool canReviewInApp) {
  ++review;
  // A stored 9 becomes 10 and can ask; a stored 98 becomes 99 and only counts on.
  if (review < kFirstAsk || review > kLastAsk) return {review, false};
  if (canReviewInApp) return {kAsked, true};
  return {0, false};
}

}  // namespace game
