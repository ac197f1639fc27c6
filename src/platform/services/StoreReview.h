#pragma once
// The store's in-app review flow: a request for the review sheet, then its launch. Each step
// finishes later (the store answers asynchronously) with an error code spelt as the store's
// review API spells it.
#include <string>

namespace ws {

enum class StoreReviewError { NoError = 0, PlayStoreNotFound = 1, ErrorRequestingFlow = 2, ErrorLaunchingFlow = 3 };

inline const char* storeReviewErrorName(StoreReviewError e) {
  switch (e) {
    case StoreReviewError::NoError: return "NoError";
    case StoreReviewError::PlayStoreNotFound: return "PlayStoreNotFound";
    case StoreReviewError::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case StoreReviewError::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
  }
  return "Unknown";
}

// What the store hands back for one review sheet.
struct StoreReviewInfo {
  std::string token;
};

// One step of the flow; the bridge finishes it.
class StoreReviewOperation {
 public:
  virtual ~StoreReviewOperation() = default;
  bool isDone() const { return done_; }
  StoreReviewError error() const { return error_; }
  void finish(StoreReviewError error) {
    error_ = error;
    done_ = true;
  }

 private:
  bool done_ = false;
  StoreReviewError error_ = StoreReviewError::NoError;
};

// The request step, which carries the sheet to launch when it succeeds.
class StoreReviewRequest : public StoreReviewOperation {
 public:
  StoreReviewInfo result;
};

}  // namespace ws
