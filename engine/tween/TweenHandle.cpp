/*
 * Carries out handle operations as a lookup followed by a change: the slot is found through the
 * current manager, and when that fails the operation leaves everything as it is. Plain settings
 * are written straight into the slot, while restarting, killing and assembling sequences are
 * passed on to TweenManager. Sequence calls also check that the sequence can still be built and,
 * where a tween is added, that it is alive.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"
#include "engine/util/Log.h"

#include <algorithm>

namespace engine {

namespace {

// Delay and loops decide where a child sits on its sequence's timeline, so they are fixed once
// it is added.
bool Refuse(const TweenSlot& s, const char* what) {
    // Returning true means the caller must leave the slot unchanged. Slot 0 is never issued, so a
    // parent of 0 marks a tween that stands alone.
    if (s.parent == 0) return false;
    Log::Warning("A tween inside a sequence keeps its {}: set it before adding the tween", what);
    return true;
}

}  // namespace

template <typename Self>
Self TweenControls<Self>::SetDelay(float seconds) const {
    // The null test must come first, as Refuse takes the slot by reference. A negative delay is
    // stored as 0.
    if (TweenSlot* s = Lookup(); s && !Refuse(*s, "delay")) s->delay = std::max(seconds, 0.0f);
    return Me();
}

template <typename Self>
Self TweenControls<Self>::SetLoops(int count, LoopType type) const {
    if (TweenSlot* s = Lookup(); s && !Refuse(*s, "loops")) {
        // Any negative count means endless and is stored as -1, while 0 is raised to one play: -5
        // becomes -1, 0 becomes 1 and 3 stays 3.
        s->loops = count < 0 ? -1 : std::max(count, 1);
        s->loopType = type;
    }
    return Me();
}

template <typename Self>
Self TweenControls<Self>::SetRealTime(bool realTime) const {
    if (TweenSlot* s = Lookup()) s->realTime = realTime;
    return Me();
}

template <typename Self>
Self TweenControls<Self>::SetId(TweenId id) const {
    if (TweenSlot* s = Lookup()) s->id = id;
    return Me();
}

template <typename Self>
Self TweenControls<Self>::SetTarget(const Object* target) const {
    if (TweenSlot* s = Lookup()) {
        // A Ref only names the object's slot; it never writes through it.
        s->target = Ref<Object>(const_cast<Object*>(target));
        // Records that a target was given, because the Ref alone cannot tell a tween that never
        // had one from a tween whose target has been destroyed. Passing null removes the target.
        s->hasTarget = target != nullptr;
    }
    return Me();
}

template <typename Self>
Self TweenControls<Self>::SetAutoKill(bool autoKill) const {
    if (TweenSlot* s = Lookup()) s->autoKill = autoKill;
    return Me();
}

template <typename Self>
Self TweenControls<Self>::OnStart(TweenCallback callback) const {
    if (TweenSlot* s = Lookup()) s->onStart = std::move(callback);
    return Me();
}

template <typename Self>
Self TweenControls<Self>::OnUpdate(TweenCallback callback) const {
    if (TweenSlot* s = Lookup()) {
        s->onUpdate = std::move(callback);
        // This flag has to change together with the callback; setting an empty callback turns it
        // off again.
        s->hasUpdate = static_cast<bool>(s->onUpdate);
    }
    return Me();
}

template <typename Self>
Self TweenControls<Self>::OnComplete(TweenCallback callback) const {
    if (TweenSlot* s = Lookup()) s->onComplete = std::move(callback);
    return Me();
}

template <typename Self>
Self TweenControls<Self>::Pause() const {
    if (TweenSlot* s = Lookup(); s && !Refuse(*s, "play state")) s->paused = true;
    return Me();
}

template <typename Self>
Self TweenControls<Self>::Play() const {
    if (TweenSlot* s = Lookup(); s && !Refuse(*s, "play state")) s->paused = false;
    return Me();
}

template <typename Self>
Self TweenControls<Self>::Restart() const {
    // Lookup finds a slot only when there is a current manager, so Current() can be used here
    // without a null test of its own. Kill and IsPlaying rely on the same order.
    if (Lookup()) TweenManager::Current()->RestartSlot(_slot);
    return Me();
}

template <typename Self>
void TweenControls<Self>::Kill(bool complete) const {
    if (Lookup()) TweenManager::Current()->KillSlot(_slot, complete);
}

template <typename Self>
bool TweenControls<Self>::IsActive() const {
    return Lookup() != nullptr;
}

template <typename Self>
bool TweenControls<Self>::IsPlaying() const {
    return Lookup() != nullptr && TweenManager::Current()->IsPlayingSlot(_slot);
}

template <typename Self>
TweenSlot* TweenControls<Self>::Lookup() const {
    TweenManager* manager = TweenManager::Current();
    // The generation goes along with the slot number so that an old handle is not matched to a
    // later tween that reuses the slot.
    return manager != nullptr ? manager->Find(_slot, _generation) : nullptr;
}

// The template bodies are in this file only, so other files link against these two instantiations.
// Another handle type would need its own line here and a matching extern declaration in the
// header.
template class TweenControls<TweenHandle>;
template class TweenControls<SequenceHandle>;

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenSlot* s = Lookup()) {
        s->ease = ease;
        // The last SetEase call wins: without this, a custom curve set earlier would stay selected
        // over the named ease.
        s->hasCurve = false;
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(EaseCurve curve) const {
    if (TweenSlot* s = Lookup()) {
        s->customEase = curve;
        // A null curve clears the selection, leaving the named ease in the slot as the one in
        // force.
        s->hasCurve = curve != nullptr;
    }
    return *this;
}

// --- sequences

namespace {

// The slot of a tween that can still be added to a sequence, or 0.
uint32_t ChildSlot(const TweenHandle& tween, const char* operation) {
    // Returns 0 as the failure value, which cannot clash with a real tween because slot 0 is never
    // issued.
    if (tween.IsActive()) return tween.Slot();
    Log::Warning("Tween sequence: {} of a tween that is no longer alive is ignored", operation);
    return 0;
}

}  // namespace

SequenceHandle SequenceHandle::Append(TweenHandle tween) const {
    TweenManager* m = TweenManager::Current();
    TweenSlot* s = Lookup();
    const uint32_t child = ChildSlot(tween, "Append");
    // The child starts at the sequence's duration so far. Testing s before using m matters, since
    // m may be null when the lookup fails.
    if (s && child != 0 && m->CanBuild(Slot(), "Append")) m->AddToSequence(Slot(), child, s->seqDuration);
    return *this;
}

SequenceHandle SequenceHandle::Join(TweenHandle tween) const {
    TweenManager* m = TweenManager::Current();
    TweenSlot* s = Lookup();
    const uint32_t child = ChildSlot(tween, "Join");
    // Differs from Append in the start time alone: lastAddedTime is where the previous addition
    // began, not where it ended.
    if (s && child != 0 && m->CanBuild(Slot(), "Join")) m->AddToSequence(Slot(), child, s->lastAddedTime);
    return *this;
}

SequenceHandle SequenceHandle::Insert(float time, TweenHandle tween) const {
    TweenManager* m = TweenManager::Current();
    const uint32_t child = ChildSlot(tween, "Insert");
    // The time is handed on as given; no range is applied to it here.
    if (Lookup() && child != 0 && m->CanBuild(Slot(), "Insert")) m->AddToSequence(Slot(), child, time);
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    TweenManager* m = TweenManager::Current();
    // The last argument selects the end: false adds the gap after the existing content, and true,
    // in PrependInterval, puts it in front.
    if (Lookup() && m->CanBuild(Slot(), "AppendInterval")) m->ExtendSequence(Slot(), seconds, false);
    return *this;
}

SequenceHandle SequenceHandle::PrependInterval(float seconds) const {
    TweenManager* m = TweenManager::Current();
    if (Lookup() && m->CanBuild(Slot(), "PrependInterval")) m->ExtendSequence(Slot(), seconds, true);
    return *this;
}

SequenceHandle SequenceHandle::AppendCallback(TweenCallback callback) const {
    TweenManager* m = TweenManager::Current();
    TweenSlot* s = Lookup();
    // The callback is moved on only once the sequence accepts it; otherwise it is destroyed with
    // the parameter and never runs.
    if (s && m->CanBuild(Slot(), "AppendCallback")) m->AddCallback(Slot(), std::move(callback), s->seqDuration);
    return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float time, TweenCallback callback) const {
    TweenManager* m = TweenManager::Current();
    if (Lookup() && m->CanBuild(Slot(), "InsertCallback")) m->AddCallback(Slot(), std::move(callback), time);
    return *this;
}

}  // namespace engine
