#include <gtest/gtest.h>

#include "../engine/FakePlatform.h"
#include "framework/Zu.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuEngine.h"
#include "framework/ZuRemote.h"

namespace wimbly {
namespace {

using testing::TestWorld;

TEST(Singleton, FindsOrMakesOneInstanceUnderTheFrameworkRoot) {
    TestWorld t;
    ZuDatastore* first = Singleton<ZuDatastore>::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(Singleton<ZuDatastore>::Instance(), first);
    EXPECT_EQ(first->GetObject().Path(), "ReZuzivarirozi/Singletons/~ZuDatastore");
    Singleton<ZuRemote>::Instance();
    EXPECT_EQ(t.world.Root().Find("ReZuzivarirozi/Singletons")->ChildCount(), 2u);

    Zu::Fill();
    EXPECT_EQ(Zu::Datastore, first);
    // Once destroyed, the type has no instance for the rest of the run; others still do.
    t.world.Destroy(first->GetObject());
    t.Frames(1);
    EXPECT_EQ(Singleton<ZuDatastore>::Instance(), nullptr);
    EXPECT_NE(Singleton<ZuRemote>::Instance(), nullptr);
}

TEST(Singleton, TakesAComponentAlreadyInTheScene) {
    TestWorld t;
    Object& placed = t.world.Create("Placed");
    auto& remote = placed.Add<ZuRemote>();
    EXPECT_EQ(Singleton<ZuRemote>::Instance(), &remote);
    EXPECT_EQ(t.world.Root().Find("ReZuzivarirozi"), nullptr);
}

TEST(ZuEngine, HubFollowsItsFixedOrder) {
    TestWorld t;
    Zu::Fill();
    Object* holder = t.world.Root().Find("ReZuzivarirozi/Singletons");
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->ChildCount(), 18u);
    EXPECT_EQ(holder->Child(0)->Name(), "~ZuDatastore");
    EXPECT_EQ(holder->Child(4)->Name(), "~ZuBackdoor");
    EXPECT_EQ(holder->Child(17)->Name(), "~ZuEngineRez");
}

}  // namespace
}  // namespace wimbly
