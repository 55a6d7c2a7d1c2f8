// The ad SDKs' callbacks reaching their receivers through the SDK stand-ins.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ads/GDT_AdsReceiver.h"
#include "core/ads/GroMore_AdsReceiver.h"
#include "engine/android/GdtAdsSdk.h"
#include "engine/android/GroMoreAdsSdk.h"
#include "engine/scene/GameObject.h"
#include "support/PlayerFixture.h"

namespace {

class GroMoreReceiverTest : public testing_support::PlayerFixture {
 protected:
  GroMoreReceiverTest() { sdk().SetCallbackEntry(&GroMore_AdsReceiver::OnADCallBack_Pangle); }
  // ResultCallback is static, and the tests bind lambdas that capture their locals by reference.
  // Without this reset a later test could call into variables that no longer exist.
  ~GroMoreReceiverTest() override { GroMore_AdsReceiver::ResultCallback = nullptr; }
  engine::GroMoreAdsSdk& sdk() { return *engine::GroMoreAdsSdk::Current(); }
};

TEST_F(GroMoreReceiverTest, ForwardsBothValuesUnchanged) {
  // Keeps copies of both arguments, because the references passed to the callback need not last
  // beyond the call.
  struct Call {
    std::string result;
    std::any obj;
  };
  std::vector<Call> calls;
  GroMore_AdsReceiver::ResultCallback = [&](const std::string& r, const std::any& o) { calls.push_back({r, o}); };
  const auto sdkObject = std::make_shared<int>(7);
  // The quotes, the line break and the non-ASCII text would reveal any trimming, escaping or
  // re-encoding on the way.
  const std::string result = "{\"event\":\"onRewardVerify\",\"amount\":1}\n奖励";

  EXPECT_TRUE(sdk().DeliverCallback(result, sdkObject));
  // An empty string with an empty any is still a delivery: it has to arrive as a second call and
  // not be filtered out.
  EXPECT_TRUE(sdk().DeliverCallback("", std::any()));

  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].result, result);
  // Compares the pointers and not the value 7. The any_cast throws if the object was rewrapped as
  // another type.
  EXPECT_EQ(std::any_cast<std::shared_ptr<int>>(calls[0].obj), sdkObject) << "the same object, not a copy";
  EXPECT_EQ(calls[1].result, "");
  EXPECT_FALSE(calls[1].obj.has_value());
}

TEST_F(GroMoreReceiverTest, WithoutACallbackNothingHappens) {
  // The entry point is bound, so delivery itself succeeds. Only the receiver's own callback is
  // unset, and that is not worth a log entry.
  EXPECT_TRUE(sdk().DeliverCallback("onAdShow", std::make_shared<int>(1)));
  EXPECT_EQ(log_.entries().size(), 0u) << log_.Dump();
}

TEST_F(GroMoreReceiverTest, AThrowingCallbackIsLoggedAndNeverReachesTheSdk) {
  int calls = 0;
  GroMore_AdsReceiver::ResultCallback = [&](const std::string&, const std::any&) {
    ++calls;
    // An exception leaving the receiver would unwind into the SDK's calling code, so it has to
    // stop in the receiver and end up in the log.
    throw std::runtime_error("logic module failed");
  };
  EXPECT_NO_THROW(sdk().DeliverCallback("onAdClose", std::any()));
  EXPECT_NO_THROW(sdk().DeliverCallback("onAdClose", std::any()));
  EXPECT_EQ(calls, 2) << "still bound after a failure";
  // One exception entry per delivery: the second failure is logged as well, not merged with the
  // first.
  EXPECT_EQ(log_.CountOfType(engine::LogType::Exception), 2) << log_.Dump();
  EXPECT_TRUE(log_.Contains("logic module failed"));
}

class GdtReceiverTest : public testing_support::PlayerFixture {};

TEST_F(GdtReceiverTest, InstanceIsTheLastCreatedAndAbsentOnceDestroyed) {
  EXPECT_EQ(GDT_AdsReceiver::Instance(), nullptr);
  auto* first = engine::GameObject::Create("AdsA")->AddComponent<GDT_AdsReceiver>();
  EXPECT_EQ(GDT_AdsReceiver::Instance(), first);
  auto* second = engine::GameObject::Create("AdsB")->AddComponent<GDT_AdsReceiver>();
  EXPECT_EQ(GDT_AdsReceiver::Instance(), second);
  engine::Object::DestroyImmediate(second->gameObject());
  EXPECT_EQ(GDT_AdsReceiver::Instance(), nullptr) << "not the earlier one either";
  // The first receiver was never destroyed, so the null above does not mean that no receiver is
  // left.
  EXPECT_NE(first, nullptr);
  auto* third = engine::GameObject::Create("AdsC")->AddComponent<GDT_AdsReceiver>();
  EXPECT_EQ(GDT_AdsReceiver::Instance(), third);
  // Shutdown takes the third receiver down with the scene, and Instance must not keep pointing to
  // it.
  player().Shutdown();
  EXPECT_EQ(GDT_AdsReceiver::Instance(), nullptr);
}

TEST_F(GdtReceiverTest, OperationsDoNothingAndNoAdIsReady) {
  auto* receiver = engine::GameObject::Create("GDT_AdsReceiver")->AddComponent<GDT_AdsReceiver>();
  int callbacks = 0;
  receiver->ResultCallback = [&](const std::string&) { ++callbacks; };
  receiver->Init("appId=1");
  receiver->LoadAds("slot=2");
  receiver->PlayAds("slot=2");
  EXPECT_FALSE(receiver->IsAdsReady("slot=2"));
  // Still false after Init, so callers cannot wait for this flag to turn true.
  EXPECT_FALSE(receiver->IsInited);

  engine::GdtAdsSdk& sdk = *engine::GdtAdsSdk::Current();
  // This SDK addresses its receiver by object name and method name, so the name must match that of
  // the object created above.
  sdk.SetReceiver("GDT_AdsReceiver", std::string(GDT_AdsReceiver::kCallbackMethod));
  // True means that the object and method were found. The receiver then does not pass the message
  // on, so the callback count stays at 0.
  EXPECT_TRUE(sdk.DeliverCallback("{\"code\":0,\"event\":\"onADLoad\"}"));
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(log_.entries().size(), 0u) << log_.Dump();

  // A name without an object makes delivery fail and log. This comes last because the check before
  // it needs an empty log.
  sdk.SetReceiver("NoSuchObject", std::string(GDT_AdsReceiver::kCallbackMethod));
  EXPECT_FALSE(sdk.DeliverCallback("x"));
  EXPECT_TRUE(log_.Contains("'NoSuchObject' not found"));
}

}  // namespace
