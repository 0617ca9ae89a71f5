// The interface-sound controller: tagged clips played on request (with the localised voice-over
// where one exists), layers switched off in the save record, listeners added to target objects
// for an interface event, and a second set-up that rebuilds without leaving anything behind.

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventDispatch.h"
#include "game/foundation/LocalDataManager.h"
#include "game/services/AudioController.h"
#include "game/services/AudioEventListeners.h"
#include "tests/game/services/AudioFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace audio_tests {
namespace {

using engine::SceneObject;
using engine::UiEventKind;
using game::AudioBase;
using game::AudioComponent;
using game::AudioController;
using game::EAudioLayer;

// Checks the controller by building entries with Tagged and OnEvent, handing them to Controller
// and then looking at the scene: which sources and listeners now exist, whether they play, and
// what was logged. Set-up runs inside AddComponent, so the save record and the language clips have
// to be in place before Controller is called. Clip overrides, volume and fade times are statics
// shared by every controller, which is why the fixture resets them on both sides of a test. Time
// moves only through StepSeconds, so the moment a clip ends or a fade finishes can be worked out
// from the numbers in the test.
AudioComponent Tagged(std::string tag, std::shared_ptr<engine::AudioClip> clip, bool playOnAwake = false) {
    AudioComponent c;
    c.CustomTriggerTag = std::move(tag);
    c.ClipToPlay = std::move(clip);
    c.PlayOnAwake = playOnAwake;
    c.DoLoop = false;
    return c;
}

// Gives the entry no tag, so its sound is reached through the targets and not through
// TriggerAudio. TargetObjects holds handles read with Get(), not raw pointers, hence the
// one-by-one emplace.
AudioComponent OnEvent(UiEventKind kind, std::shared_ptr<engine::AudioClip> clip, std::vector<SceneObject*> targets) {
    AudioComponent c;
    c.Event = kind;
    c.ClipToPlay = std::move(clip);
    c.PlayOnAwake = false;
    c.DoLoop = false;
    for (SceneObject* t : targets) c.TargetObjects.emplace_back(t);
    return c;
}

class AudioControllerTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        ResetStatics();
        _click = ToneClip("Click", 0.5f);
        _arrow = ToneClip("Arrow", 0.25f);
    }
    // The statics are cleared before the engine goes down, so a clip left in AudioClips is
    // released while the engine still exists.
    void TearDown() override {
        ResetStatics();
        AudioFixture::TearDown();
    }
    // Puts back full volume, no fades and no language clips. The values outlive any controller:
    // the 0.6 set by the event test would otherwise break the fade test, which expects a full
    // volume of exactly 1.
    static void ResetStatics() {
        AudioController::AudioClips.clear();
        AudioController::Volume = 1.0f;
        AudioController::AudioFadeInDelay = 0;
        AudioController::AudioFadeOutDelay = 0;
    }

    game::LocalSaveData& Save() { return game::LocalDataManager::Instance().SaveData; }
    // The scene object owns the controller and the test only borrows the reference.
    // IsInitialized() already holds on return, with no frame stepped.
    AudioController& Controller(std::vector<AudioComponent> entries) {
        return SceneObject::Create("Catalogue Audio").AddComponent<AudioController>(std::move(entries));
    }
    // Gives null both for a tag that was never registered and for a handle whose source is gone.
    // It uses find so that asking about a tag cannot add it to the map.
    static engine::AudioSource* SourceOf(AudioController& c, std::string_view tag) {
        const auto it = c.AudioEvents.find(tag);
        return it == c.AudioEvents.end() ? nullptr : it->second.Get();
    }

    std::shared_ptr<engine::AudioClip> _click, _arrow;
};

TEST_F(AudioControllerTest, ATagPlaysOnRequestAndReportsAfterTheClipsLength) {
    AudioComponent own = Tagged("OnArrow", _arrow);
    // Without a source of its own, a tagged entry plays through the controller's source on the
    // controller's object; the other entry gets a child object with a separate source.
    own.NeedSource = false;
    AudioController& c = Controller({Tagged("OnClick", _click), own});
    ASSERT_TRUE(c.IsInitialized());

    engine::AudioSource* click = SourceOf(c, "OnClick");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->Owner().Parent(), &c.Owner()) << "a source of its own on a child";
    EXPECT_EQ(SourceOf(c, "OnArrow")->Owner().Name(), "Catalogue Audio") << "the controller's own source";
    EXPECT_FALSE(click->IsPlaying());

    int completed = 0;
    c.TriggerAudio("OnClick", [&completed] { ++completed; });
    EXPECT_TRUE(click->IsPlaying());
    EXPECT_EQ(click->Clip(), _click);
    // The clip lasts 0.5 s: at 0.4 s the callback must not have run, and at 0.4 + 0.2 = 0.6 s it
    // must have run exactly once.
    StepSeconds(0.4);
    EXPECT_EQ(completed, 0);
    StepSeconds(0.2);
    EXPECT_EQ(completed, 1);

    c.StopAudio("OnClick");
    EXPECT_FALSE(click->IsPlaying());
    c.TriggerAudio("NoSuchTag");  // nothing registered: nothing happens
}

TEST_F(AudioControllerTest, PlayOnAwakeTagsStartAtSetUp) {
    AudioComponent music = Tagged("Theme", _click, /*playOnAwake=*/true);
    // Tagged switches looping off, so it is turned on here before the entry is copied into the
    // list. The sound has to start from set-up alone, as nothing triggers it and no frame is
    // stepped.
    music.DoLoop = true;
    AudioController& c = Controller({music});
    EXPECT_TRUE(SourceOf(c, "Theme")->IsPlaying());
    EXPECT_TRUE(SourceOf(c, "Theme")->Loop());
}

TEST_F(AudioControllerTest, ATagWithoutAClipSaysSo) {
    AudioController& c = Controller({Tagged("OnClick", nullptr)});
    // Cleared after set-up, so the count of one belongs to the request alone.
    Logs().Clear();
    c.TriggerAudio("OnClick");
    EXPECT_EQ(Logs().Count("Audio clip for [OnClick] not Linked in Audio Manager"), 1);
}

TEST_F(AudioControllerTest, TaggedClipsFollowTheLanguage) {
    struct Case {
        const char* language;
        bool voiceOver;  // a localised clip for the tag exists
        bool expectLocalised;
    };
    // The localised clip needs both conditions: a language other than English and a clip stored
    // under the tag. French without a stored clip falls back to the entry's own.
    const Case cases[] = {{"English", true, false}, {"French", false, false}, {"French", true, true}};
    const auto french = ToneClip("OnClick_fr", 0.5f);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.language << (k.voiceOver ? " with" : " without") << " voice-over");
        Save().CurrentLanguage = k.language;
        // Without this the clip stored by the English case would still be there for the case of
        // French without a voice-over, and that case would get the localised clip.
        AudioController::AudioClips.clear();
        if (k.voiceOver) AudioController::AudioClips["OnClick"] = french;
        AudioController& c = Controller({Tagged("OnClick", _click)});
        // Compares the shared pointers, so it asks for the very same clip object. The clip is
        // already chosen at set-up, before anything is triggered.
        EXPECT_EQ(SourceOf(c, "OnClick")->Clip(), k.expectLocalised ? french : _click);
    }
}

TEST_F(AudioControllerTest, ALayerSwitchedOffRegistersNoneOfItsEntries) {
    Save().AudioLayerToggle[EAudioLayer::Music] = false;
    Save().AudioLayerToggle.erase(EAudioLayer::Sound);  // missing counts as on
    AudioComponent music = Tagged("Theme", _click);
    music.AudioLayer = EAudioLayer::Music;
    SceneObject& button = SceneObject::Create("Button");
    AudioComponent hover = OnEvent(UiEventKind::PointerEnter, _arrow, {&button});
    // The event entry shares the switched-off layer, so the test covers both ways of registering:
    // by tag and by target.
    hover.AudioLayer = EAudioLayer::Music;
    AudioController& c = Controller({music, Tagged("OnClick", _click), hover});

    EXPECT_EQ(SourceOf(c, "Theme"), nullptr);
    EXPECT_NE(SourceOf(c, "OnClick"), nullptr);
    // Asking for the base class finds a listener of whichever kind, so null means that none was
    // added.
    EXPECT_EQ(button.GetComponent<AudioBase>(), nullptr);
}

TEST_F(AudioControllerTest, EventEntriesGiveEachTargetAListenerThatPlaysOnTheEvent) {
    SceneObject& a = SceneObject::Create("Play");
    SceneObject& b = SceneObject::Create("Back");
    // A value other than 1 shows that the listener's source takes the shared volume and not simply
    // full volume.
    AudioController::Volume = 0.6f;
    Controller({OnEvent(UiEventKind::PointerClick, _click, {&a, &b})});

    for (SceneObject* target : {&a, &b}) {
        auto* listener = target->GetComponent<game::AudioOnPointerClick>();
        ASSERT_NE(listener, nullptr) << target->Name();
        engine::AudioSource* source = target->GetComponent<engine::AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_FALSE(source->IsPlaying());
        engine::EventDispatch::Send(target, engine::PointerEvent{}, &engine::IPointerClickHandler::OnPointerClick);
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(source->Clip(), _click);
        EXPECT_FLOAT_EQ(source->Volume(), 0.6f);
    }
}

TEST_F(AudioControllerTest, EveryEventKindButThePotentialDragHasAListener) {
    // Counts on the kinds being numbered without gaps from 0 and on Cancel being the last; a kind
    // added after Cancel is not visited until this bound moves.
    for (int k = 0; k <= static_cast<int>(UiEventKind::Cancel); ++k) {
        const auto kind = static_cast<UiEventKind>(k);
        // A new target for each kind keeps one listener from being mistaken for another.
        SceneObject& target = SceneObject::Create("Target");
        AudioBase* listener = game::AddAudioListener(kind, target);
        if (kind == UiEventKind::InitializePotentialDrag) {
            EXPECT_EQ(listener, nullptr);
            continue;
        }
        ASSERT_NE(listener, nullptr) << k;
        EXPECT_EQ(listener->EventKind(), kind);
    }
    SceneObject& target = SceneObject::Create("Target");
    // The same kind through the controller: zero components means that no source was left on the
    // target either.
    Controller({OnEvent(UiEventKind::InitializePotentialDrag, _click, {&target})});
    EXPECT_EQ(target.ComponentCount(), 0) << "an entry without a listener class is skipped";
}

TEST_F(AudioControllerTest, SettingUpAgainRebuildsWithoutLeftovers) {
    SceneObject& button = SceneObject::Create("Button");
    AudioController& c = Controller({Tagged("OnClick", _click), OnEvent(UiEventKind::PointerDown, _arrow, {&button})});
    int inits = 0;
    // Attached after Controller has done the first set-up, so only the two repeats below are
    // counted.
    c.OnControllerInit = [&inits] { ++inits; };

    // With the one in Controller this makes three set-ups. If the old objects were kept, the tag
    // would have three child sources and the button three listeners and three sources.
    c.InitializeAudioEffects();
    c.InitializeAudioEffects();
    EXPECT_EQ(inits, 2);
    EXPECT_EQ(c.Node().ChildCount(), 1) << "one child source for the tag";
    std::vector<AudioBase*> listeners;
    button.GetComponents(listeners);
    EXPECT_EQ(listeners.size(), 1u);
    std::vector<engine::AudioSource*> sources;
    button.GetComponents(sources);
    EXPECT_EQ(sources.size(), 1u);
    ASSERT_NE(SourceOf(c, "OnClick"), nullptr);
    // The tag must lead to the rebuilt source under the controller, not to one removed by an
    // earlier pass.
    EXPECT_EQ(SourceOf(c, "OnClick")->Owner().Parent(), &c.Owner());
}

TEST_F(AudioControllerTest, DestroyedTargetsAreSkippedAndCanBeDiscarded) {
    SceneObject& kept = SceneObject::Create("Kept");
    SceneObject& gone = SceneObject::Create("Gone");
    AudioController& c = Controller({OnEvent(UiEventKind::Submit, _click, {&kept, &gone})});
    // The entry still holds a handle to the destroyed object, so the next set-up has to pass over
    // it and still serve the other target.
    engine::DestroyImmediate(&gone);
    c.InitializeAudioEffects();
    EXPECT_NE(kept.GetComponent<game::AudioOnSubmit>(), nullptr);
    // Removes the dead handle from the entry itself, taking its targets from two to one.
    c.DiscardNullObjects();
    ASSERT_EQ(c.AudioFiles[0].TargetObjects.size(), 1u);
    EXPECT_EQ(c.AudioFiles[0].TargetObjects[0].Get(), &kept);
}

TEST_F(AudioControllerTest, ATargetWithoutASourceOfItsOwnIsSkippedWithAWarning) {
    SceneObject& bare = SceneObject::Create("Bare");
    AudioComponent entry = OnEvent(UiEventKind::PointerUp, _click, {&bare});
    // For an event entry this means the target must bring its own source. Unlike a tagged entry,
    // it does not fall back to the controller's, so the target gets no listener.
    entry.NeedSource = false;
    // The warning comes during set-up, so the log has to be cleared before the controller is made.
    Logs().Clear();
    Controller({entry});
    EXPECT_EQ(bare.GetComponent<AudioBase>(), nullptr);
    EXPECT_TRUE(Logs().Contains("Bare has no audio source"));
}

TEST_F(AudioControllerTest, ListenersFadeAndStop) {
    SceneObject& button = SceneObject::Create("Button");
    // Three seconds outlast the 0.25 + 0.3 + 0.3 = 0.85 s stepped below, so the clip cannot end by
    // itself and the IsPlaying checks speak for the fades and the stop.
    Controller({OnEvent(UiEventKind::Select, ToneClip("Long", 3.0f), {&button})});
    auto* listener = button.GetComponent<game::AudioOnSelect>();
    engine::AudioSource* source = button.GetComponent<engine::AudioSource>();

    // Set after the listener exists, which works because the fade time is read when the fade is
    // asked for.
    AudioController::AudioFadeInDelay = 0.5f;
    listener->FadeInAudio();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    StepSeconds(0.25);
    // Halfway through the fade, 0.25 / 0.5 = 0.5 of full volume; the tolerance allows for time
    // moving in whole frames. The next step reaches 0.55 s, past the end, so the value is then
    // exact.
    EXPECT_NEAR(source->Volume(), 0.5f, 0.05f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);

    AudioController::AudioFadeOutDelay = 0.2f;
    listener->FadeOutAudio();
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    EXPECT_TRUE(source->IsPlaying()) << "a fade-out keeps playing silently";
    listener->StopAudio();
    EXPECT_FALSE(source->IsPlaying());

    // Called on one listener, this writes the shared volume as well as its own source, so it
    // reaches beyond this button.
    listener->SetAudioVolume(0.3f);
    EXPECT_FLOAT_EQ(AudioController::Volume, 0.3f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.3f);
}

}  // namespace
}  // namespace audio_tests
