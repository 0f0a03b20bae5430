// Each stand-in's journal records only while its switch is on: with it off the
// stand-in answers and behaves the same, and its journal stays empty. The
// drawing switch is the recording backend's own: another installed backend
// gets every call, effect parts with their state, whatever the switch says.
#include "backend/Backend.h"
#include "backend/RecordingBackend.h"
#include "effect3d/IMy3DEffect.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "gfx/MyPicture.h"
#include "model3d/ISimple3DObj.h"
#include "roleview/IRoleView.h"
#include "sound/Sound.h"
#include "support/TestSupport.h"
#include "trace/Journal.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using plat::JournalKind;

// Empties every journal, with every switch left as the test program has it.
void ResetJournals() {
    plat::gfx::Reset();
    plat::backend::Recorder().ResetWindowTraffic();
    plat::SetRecording(JournalKind::Window, true);
    plat::roleview::Reset();
    plat::model3d::Reset();
    plat::sound::Reset();
    plat::effect3d::Reset();
}

class JournalSwitch : public ::testing::Test {
protected:
    void SetUp() override { ResetJournals(); }
    void TearDown() override { ResetJournals(); }

    plat::ScopedRecording m_restore{true}; // every switch back as it was after the test
    testsupport::ManualClock m_clock;
};

// The same calls of every stand-in; what each answered, in order.
std::vector<long long> UseEveryStandIn() {
    std::vector<long long> answers;
    CMyBitmap::ShowString(1, 2, 0xffffffff, "text");
    CMyBitmap::ShowBlock(1, 2, 3, 4, 0xff00ff00);
    CMyBitmap::SetLight(0, 1, 2, 3, 0, 0, 9);
    CMyPicture("ani/x.ani:Sec:0", 10, 20).Show(5, 6);
    if (IMy3DEffect* set = IMy3DEffect::EffectCreate()) {
        set->Add("halo", 0);
        set->SetScale(2, 2, 2, 0);
        set->Show(7, 8, -1);
        answers.push_back(set->Has("halo"));
        set->Release();
    }
    IGamemap* map = CreateNewGamemap();
    const POINT at{30, 40};
    map->AddEffect(&at, "boss_out", 1, -1);
    map->Show();
    map->Release();

    HWND hWnd = plat::window::CreateWnd([](HWND, UINT, WPARAM, LPARAM) { return LRESULT{0}; });
    answers.push_back(PostMessageA(hWnd, WM_USER + 1, 2, 3));
    answers.push_back(plat::window::PumpMessages());
    DestroyWindow(hWnd);

    plat::roleview::SetFrameAmount(100, 12);
    if (IRoleView* view = SemmerCreate(1)) {
        plat::roleview::SetHitBox(view, 0, 0, 10, 10);
        view->SetVariable(10, 3);
        answers.push_back(view->GetVariable(10));
        answers.push_back(view->SetAction(100, 1, 1, 0, 0, 1));
        answers.push_back(view->HitTest(5, 5, 0, 0));
        answers.push_back(view->GetFrameAmount(7));
        view->Release();
    }

    plat::model3d::SetFrameCount(77, 4);
    if (ISimple3DObj* obj = Simple3DObjCreate(77)) {
        plat::model3d::SetHitArea(plat::model3d::LastObject(), 0, 0, 100, 100, 2.5f);
        obj->SetPos(1, 2, 3, 0, 1.0f);
        obj->Draw(4, 5, 0, 0);
        float distance = 0;
        answers.push_back(obj->HitTest(10, 10, &distance));
        answers.push_back(static_cast<long long>(distance * 10));
        answers.push_back(obj->GetFrameCount());
        obj->Release();
    }

    PlaySound("sound/a.wav", 1, 100, 0);
    PlaySound3D("sound/b.wav", 1, 2, 300, 0, 0);
    QuerySoundManagerInstance()->StopAll();
    return answers;
}

TEST_F(JournalSwitch, AJournalSwitchedOffStaysEmptyAndItsStandInAnswersAlike) {
    plat::SetRecordingAll(true);
    const std::vector<long long> recorded = UseEveryStandIn();
    EXPECT_EQ(plat::gfx::Journal().size(), 8u)
        << "string, block, light, picture, 2 effects, the map's background, the object";
    EXPECT_EQ(plat::effect3d::Draws().size(), 1u);
    EXPECT_EQ(plat::backend::Recorder().WindowTraffic().size(), 3u);
    EXPECT_FALSE(plat::roleview::Journal().empty());
    EXPECT_FALSE(plat::model3d::Calls().empty());
    EXPECT_EQ(plat::model3d::Draws().size(), 1u);
    EXPECT_EQ(plat::sound::Calls().size(), 3u);

    ResetJournals();
    plat::SetRecordingAll(false);
    EXPECT_EQ(UseEveryStandIn(), recorded);
    EXPECT_TRUE(plat::gfx::Journal().empty());
    EXPECT_TRUE(plat::effect3d::Draws().empty());
    EXPECT_TRUE(plat::backend::Recorder().WindowTraffic().empty());
    EXPECT_TRUE(plat::roleview::Journal().empty());
    EXPECT_TRUE(plat::model3d::Calls().empty());
    EXPECT_TRUE(plat::model3d::Draws().empty());
    EXPECT_TRUE(plat::sound::Calls().empty());
}

TEST_F(JournalSwitch, EachJournalHasItsOwnSwitch) {
    struct Case {
        JournalKind kind;
        const char* name;
        std::size_t (*entries)();
    };
    const Case cases[] = {
        {JournalKind::Drawing, "drawing", [] { return plat::gfx::Journal().size(); }},
        {JournalKind::Window, "window",
         [] { return plat::backend::Recorder().WindowTraffic().size(); }},
        {JournalKind::RoleView, "role view", [] { return plat::roleview::Journal().size(); }},
        {JournalKind::Model3D, "model", [] { return plat::model3d::Calls().size(); }},
        {JournalKind::Sound, "sound", [] { return plat::sound::Calls().size(); }},
    };
    for (const Case& on : cases) {
        ResetJournals();
        plat::SetRecordingAll(false);
        EXPECT_FALSE(plat::SetRecording(on.kind, true)) << on.name;
        EXPECT_TRUE(plat::IsRecording(on.kind)) << on.name;
        UseEveryStandIn();
        for (const Case& c : cases)
            EXPECT_EQ(c.entries() != 0, &c == &on) << on.name << " on, " << c.name;
    }

    plat::SetRecordingAll(false);
    plat::SetRecording(JournalKind::Sound, true);
    {
        const plat::ScopedRecording all(true);
        for (const Case& c : cases)
            EXPECT_TRUE(plat::IsRecording(c.kind)) << c.name;
    }
    for (const Case& c : cases)
        EXPECT_EQ(plat::IsRecording(c.kind), c.kind == JournalKind::Sound)
            << c.name << ": put back as it was";
}

// A backend that keeps the effect parts it is asked to draw.
class EffectScreen final : public plat::backend::NullBackend {
public:
    void Draw(const plat::backend::DrawOp& op) override {
        if (op.kind != plat::backend::DrawKind::Effect)
            return;
        parts.push_back(
            Part{std::string(op.text), op.b, op.effect ? std::optional(*op.effect) : std::nullopt});
    }
    struct Part {
        std::string name;
        int handle;
        std::optional<plat::backend::EffectState> state;
    };
    std::vector<Part> parts;
};

TEST_F(JournalSwitch, AnotherBackendGetsEveryEffectPartWithItsStateWhateverTheSwitch) {
    for (const bool on : {false, true}) {
        plat::SetRecording(JournalKind::Drawing, on);
        EffectScreen screen;
        const plat::backend::ScopedBackend use(screen);
        IMy3DEffect* set = IMy3DEffect::EffectCreate();
        ASSERT_NE(set, nullptr);
        set->Add("halo", 0);
        set->Add("ring", 0);
        set->SetScale(0.5f, 1, 1, 1);
        set->SetOffset(3, 4, 5, -1);
        set->Setup(2);
        set->Show(0, 0, -1);
        set->Release();
        ASSERT_EQ(screen.parts.size(), 2u) << on;
        EXPECT_EQ(screen.parts[1].name, "ring");
        EXPECT_EQ(screen.parts[1].handle, 1);
        ASSERT_TRUE(screen.parts[1].state);
        EXPECT_EQ(screen.parts[1].state->mode, 2);
        EXPECT_FLOAT_EQ(screen.parts[1].state->part.scale.x, 0.5f);
        EXPECT_FLOAT_EQ(screen.parts[1].state->set.offset.y, 4.0f);
        EXPECT_FLOAT_EQ(screen.parts[0].state->part.scale.x, 1.0f);
        EXPECT_TRUE(plat::gfx::Journal().empty()) << "nothing reached the recording backend";
    }
}

} // namespace
