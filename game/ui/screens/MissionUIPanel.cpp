/*
 * Draws the current mission set as two lists of rows, one with claim and skip buttons and one
 * read-only for the pause screen, and keeps them in step with mission events. MissionDataRefresh
 * rebuilds both lists from the record; later events patch single rows, found by mission ID, which
 * is the mission's index in the set. Clicks disable their button and pass the request on, and the
 * row changes when the matching event arrives. A refresh destroys the old rows, so a row pointer
 * must not be kept across one.
 */
#include "game/ui/screens/MissionUIPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/MissionEvents.h"
#include "game/progression/MissionManager.h"
#include "game/run/GameManager.h"
#include "game/services/FirebaseSystem.h"
#include "game/ui/framework/UIViewController.h"
#include "game/ui/screens/MissionCompletedPopUp.h"
#include "game/ui/screens/MissionUIBlock.h"
#include "game/ui/screens/SkipMissionUIPanel.h"

#include <fmt/format.h>

#include <iterator>

namespace game {

namespace {

void Show(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.Get()) b->Owner().SetActive(on);
}

// Unlike Show, this leaves the button's visibility alone and changes whether it can be pressed.
void Interactable(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.Get()) b->SetInteractable(on);
}

void SetText(const engine::Ref<engine::TextLabel>& label, std::string_view text) {
    if (engine::TextLabel* l = label.Get()) l->SetText(text);
}

// The caption is a label found among the button's children; a button without one is left as it is.
void SetButtonCaption(const engine::Ref<engine::Button>& button, std::string_view text) {
    if (engine::Button* b = button.Get()) {
        if (auto* label = b->Owner().GetComponentInChildren<engine::TextLabel>(true)) label->SetText(text);
    }
}

}  // namespace

// The type picks the words around the target, which are joined once at the end: Jump with a target
// of 20 gives "Jump 20 times in one run". UseConsumables has no sentence and returns an empty
// string.
std::string MissionUIPanel::GetMissionDescription(const MissionDetails& mission) {
    const char* first = "";
    const char* second = "";
    switch (mission.MissionType) {
        case EMissionType::Distance: first = "Reach "; second = " m in one run"; break;
        case EMissionType::Jump: first = "Jump "; second = " times in one run"; break;
        case EMissionType::Slide: first = "Slide "; second = " times in one run"; break;
        case EMissionType::Stumble: first = "Stumble "; second = " times in one run"; break;
        case EMissionType::CollectCoins: first = "Collect "; second = " coins in one run"; break;
        case EMissionType::CollectPowerUps: first = "Collect "; second = " power ups in one run"; break;
        case EMissionType::UseConsumables: return {};
    }
    // The target in its shortest form: 20, 2.5.
    return fmt::format("{}{}{}", first, mission.Target, second);
}

// The larger units appear as they are needed: 59 gives "59sec", 125 gives "02min 05sec" and 3725
// gives "1h 02min 05sec". A negative time is treated as 0 and reads "00sec".
std::string MissionUIPanel::TimeText(int64_t seconds) {
    const int64_t t = seconds < 0 ? 0 : seconds;
    if (t < 60) return fmt::format("{:02}sec", t);
    if (t < 3600) return fmt::format("{:02}min {:02}sec", t / 60, t % 60);
    // Whole hours are shown apart, so the minutes wrap at 60: 3725 / 60 is 62, and 62 % 60 leaves
    // 2.
    return fmt::format("{}h {:02}min {:02}sec", t / 3600, (t / 60) % 60, t % 60);
}

void MissionUIPanel::OnCreate() {
    UIPanel::OnCreate();
    _bannerText.reserve(MissionCompletedPopUp::kTextRoom);
    // These subscriptions belong to creation and are not undone in OnDisable, so they must not
    // move to OnEnable, where they would be added again on a later enable.
    OnReadyToActivate.Subscribe(this, &MissionUIPanel::CheckMissionReset);
    OnDeactivate.Subscribe(this, &MissionUIPanel::HidePanel);
    if (SkipMissionUIPanel* skip = _skipMissionAdPanel.Get()) {
        // The closing of the skip offer is how this screen learns that the button disabled by
        // OnClickSkipMission may be pressed again.
        skip->OnDeactivate.Subscribe(this, &MissionUIPanel::MissionSkipPanelDeactivated);
    }
}

void MissionUIPanel::OnEnable() {
    UIPanel::OnEnable();
    MissionEvents::OnUpdateMissions.Subscribe(this, &MissionUIPanel::MissionDataRefresh);
    MissionEvents::OnUpdateResetTimer.Subscribe(this, &MissionUIPanel::UpdateTimerText);
    MissionEvents::OnMissionCompleted.Subscribe(this, &MissionUIPanel::MissionCompleted);
    MissionEvents::OnRewardClaimed.Subscribe(this, &MissionUIPanel::RewardClaimed);
    MissionEvents::OnFinalRewardClaimed.Subscribe(this, &MissionUIPanel::MegaRewardClaimed);
    GameManager::OnUpdatePlayerCoins.Subscribe(this, &MissionUIPanel::UpdatePlayerCoins);
    if (engine::Button* b = _megaClaimButton.Button.Get()) b->OnClick().Subscribe(this, &MissionUIPanel::OnClickClaimMegaReward);
    // A screen enabled after the set was announced shows the set as it stands.
    if (MissionManager::HasInstance() && MissionManager::Instance().HasProgress()) {
        MissionDataRefresh(MissionManager::Instance().Progress());
    }
    // The channel reports later changes, so the present balance is read once here.
    if (GameManager::HasInstance()) UpdatePlayerCoins(GameManager::Instance().GetPlayerData().Coins);
}

// Mirrors OnEnable entry for entry. A subscription added there needs its removal here, or the
// handler would be left on the channel while the screen is disabled.
void MissionUIPanel::OnDisable() {
    MissionEvents::OnUpdateMissions.Unsubscribe(this, &MissionUIPanel::MissionDataRefresh);
    MissionEvents::OnUpdateResetTimer.Unsubscribe(this, &MissionUIPanel::UpdateTimerText);
    MissionEvents::OnMissionCompleted.Unsubscribe(this, &MissionUIPanel::MissionCompleted);
    MissionEvents::OnRewardClaimed.Unsubscribe(this, &MissionUIPanel::RewardClaimed);
    MissionEvents::OnFinalRewardClaimed.Unsubscribe(this, &MissionUIPanel::MegaRewardClaimed);
    GameManager::OnUpdatePlayerCoins.Unsubscribe(this, &MissionUIPanel::UpdatePlayerCoins);
    if (engine::Button* b = _megaClaimButton.Button.Get()) b->OnClick().Unsubscribe(this, &MissionUIPanel::OnClickClaimMegaReward);
    UIPanel::OnDisable();
}

// Returns null when no row could be made or when the template carries no MissionUIBlock; both
// refresh methods stop building at that point.
MissionUIBlock* MissionUIPanel::MakeRow(engine::SceneObject& container) {
    engine::SceneObject* row = engine::Templates::Instantiate(_missionPanelTemplate, &container);
    return row ? row->GetComponent<MissionUIBlock>() : nullptr;
}

void MissionUIPanel::ClearRows(std::vector<engine::Ref<MissionUIBlock>>& rows) {
    for (auto& row : rows) {
        // Destroyed at once, so the old rows are gone before new ones join the same container.
        if (row) engine::DestroyImmediate(&row->Owner());
    }
    rows.clear();
}

MissionUIBlock* MissionUIPanel::Row(int missionID) const {
    // Tested as a signed number before the cast, since a negative ID would turn into a huge index.
    // Callers take null as "no row to update".
    if (missionID < 0 || missionID >= static_cast<int>(_missionBlockList.size())) return nullptr;
    return _missionBlockList[static_cast<size_t>(missionID)].Get();
}

void MissionUIPanel::MissionDataRefresh(const MissionProgressionData& record) {
    // The pause list has its own container, so it is rebuilt even when this screen has none.
    PauseMissionDataRefresh(record);
    ClearRows(_missionBlockList);
    // Both check lists are read with the mission's index, so they must be at least as long as this
    // list.
    const size_t n = record.CurrentActiveMissionList.size();
    if (engine::SceneObject* container = _missionPanelContainer.Get()) {
        for (size_t i = 0; i < n; ++i) {
            MissionUIBlock* row = MakeRow(*container);
            // Stopping instead of skipping keeps a row's index equal to its mission ID; a gap
            // would shift the rows after it.
            if (!row) break;
            const bool completed = record.MissionCompletionCheckList[i];
            const bool claimed = record.RewardClaimedCheckList[i];
            // The two flags select exactly one button: not completed shows skip, completed but
            // unclaimed shows claim, and completed and claimed shows the claimed mark. A claimed
            // flag on an open mission has no effect.
            Show(row->SkipButton, !completed);
            Show(row->ClaimButton, completed && !claimed);
            Show(row->ClaimedButton, completed && claimed);
            Interactable(row->SkipButton, true);
            Interactable(row->ClaimButton, true);
            if (engine::SceneObject* mark = row->MissionCompleted.Get()) mark->SetActive(false);
            SetText(row->MissionInfoText, GetMissionDescription(record.CurrentActiveMissionList[i]));
            SetText(row->RewardGoldText, fmt::format("{}", record.CurrentActiveMissionList[i].RewardGold));
            // The handlers capture this number by value because they run long after the loop has
            // ended.
            const int id = static_cast<int>(i);
            if (engine::Button* claim = row->ClaimButton.Get()) {
                // Handlers the new row may have brought along are dropped, so that a press runs
                // the one added next and nothing else.
                claim->OnClick().Clear();
                claim->OnClick().Subscribe([this, id] { OnClickClaimReward(id); });
            }
            if (engine::Button* skip = row->SkipButton.Get()) {
                skip->OnClick().Clear();
                skip->OnClick().Subscribe([this, id] { OnClickSkipMission(id); });
            }
            row->Owner().SetActive(true);
            // A hidden claim button first shows in the middle of a run, when its mission is
            // completed; shown once now, its components set themselves up here instead.
            if (engine::Button* claim = row->ClaimButton.Get(); claim && !claim->Owner().ActiveSelf()) {
                claim->Owner().SetActive(true);
                claim->Owner().SetActive(false);
            }
            _missionBlockList.emplace_back(row);
        }
    }
    const int completed = record.CompletedCount();
    // Has to follow the building of the rows, because SetCompletedCount takes its total from
    // _missionBlockList.
    SetCompletedCount(completed);
    // In an empty set 0 completed would equal 0 missions, so n > 0 keeps the final reward closed
    // there.
    const bool all = n > 0 && completed == static_cast<int>(n);
    // The claimed flag counts only together with a complete set: at 2 of 3 the button reads
    // "CLAIM" and stays disabled even if the flag is set.
    if (all && record.IsFinalRewardClaimed) {
        SetButtonCaption(_megaClaimButton.Button, "CLAIMED");
        Interactable(_megaClaimButton.Button, false);
    } else {
        SetButtonCaption(_megaClaimButton.Button, "CLAIM");
        Interactable(_megaClaimButton.Button, all);
    }
    // The images are all hidden first, since the previous set may have shown another one. The
    // second loop then shows the first match; a type without an entry leaves no image on.
    for (ConsumableImageBlock& block : _megaClaimButton.ConsumableImageList) {
        if (engine::SceneObject* image = block.Image.Get()) image->SetActive(false);
    }
    for (ConsumableImageBlock& block : _megaClaimButton.ConsumableImageList) {
        if (block.EConsumableType != record.FinalRewardType) continue;
        if (engine::SceneObject* image = block.Image.Get()) image->SetActive(true);
        break;
    }
    SetText(_megaClaimButton.RewardCountText, fmt::format("+{}", record.FinalRewardCount));
}

// Uses the same row template as the main list but hides its three buttons and lets the completed
// mark carry the state.
void MissionUIPanel::PauseMissionDataRefresh(const MissionProgressionData& record) {
    ClearRows(_pauseMissionBlockList);
    engine::SceneObject* container = _pauseMissionPanelContainer.Get();
    if (!container) return;
    for (size_t i = 0; i < record.CurrentActiveMissionList.size(); ++i) {
        MissionUIBlock* row = MakeRow(*container);
        if (!row) break;
        SetText(row->MissionInfoText, GetMissionDescription(record.CurrentActiveMissionList[i]));
        SetText(row->RewardGoldText, fmt::format("{}", record.CurrentActiveMissionList[i].RewardGold));
        if (engine::SceneObject* mark = row->MissionCompleted.Get()) mark->SetActive(record.MissionCompletionCheckList[i]);
        Show(row->ClaimButton, false);
        Show(row->SkipButton, false);
        Show(row->ClaimedButton, false);
        row->Owner().SetActive(true);
        _pauseMissionBlockList.emplace_back(row);
    }
}

void MissionUIPanel::SetCompletedCount(int completed) {
    // The total is the number of rows built, so one completed mission among three rows reads
    // "1/3".
    SetText(_missionCompletedCountText, fmt::format("{}/{}", completed, _missionBlockList.size()));
}

void MissionUIPanel::UpdateTimerText(int64_t seconds) { SetText(_timerText, "Resets in - " + TimeText(seconds)); }

// Patches the one row that changed instead of rebuilding the lists during a run. An ID without a
// row ends the handler before the count, the final reward and the banner are touched.
void MissionUIPanel::MissionCompleted(int missionID, int totalMissionsCompleted) {
    MissionUIBlock* row = Row(missionID);
    if (!row) return;
    Show(row->SkipButton, false);
    Show(row->ClaimButton, true);
    Interactable(row->ClaimButton, true);
    // The last completion opens the final reward: with three rows a total of 3 enables the button,
    // while 2 leaves it as the refresh set it.
    if (totalMissionsCompleted == static_cast<int>(_missionBlockList.size())) Interactable(_megaClaimButton.Button, true);
    SetCompletedCount(totalMissionsCompleted);
    if (MissionCompletedPopUp* banner = _missionCompletedPopUp.Get()) {
        // Composed in a buffer kept from one banner to the next: no allocation in the run.
        _bannerText.clear();
        // The count goes on the first line and the row's text, as the last refresh set it, on the
        // second: "2/3", then "Jump 20 times in one run". Reading the label back avoids building
        // the description again.
        fmt::format_to(std::back_inserter(_bannerText), "{}/{}\n", totalMissionsCompleted, _missionBlockList.size());
        if (const engine::TextLabel* info = row->MissionInfoText.Get()) _bannerText.append(info->Text());
        banner->ShowMissionCompleted(_bannerText);
    }
    // Row has already rejected a negative ID, so only the upper bound is tested. The pause list
    // can be shorter than the main one, for instance when it has no container.
    if (missionID < static_cast<int>(_pauseMissionBlockList.size())) {
        if (MissionUIBlock* pauseRow = _pauseMissionBlockList[static_cast<size_t>(missionID)].Get()) {
            if (engine::SceneObject* mark = pauseRow->MissionCompleted.Get()) mark->SetActive(true);
        }
    }
}

// Swaps the claim button for the claimed mark once the claim is announced; the click itself only
// disabled the button. The event is logged even when the ID has no row.
void MissionUIPanel::RewardClaimed(int missionID) {
    if (MissionUIBlock* row = Row(missionID)) {
        Show(row->ClaimButton, false);
        Show(row->ClaimedButton, true);
    }
    FirebaseSystem::Instance().LogEvent("Mission_Reward_Claimed");
}

// Type and count go unused because the image and the number were already set by the last refresh.
void MissionUIPanel::MegaRewardClaimed(EConsumables /*type*/, int /*count*/) {
    Interactable(_megaClaimButton.Button, false);
    SetButtonCaption(_megaClaimButton.Button, "CLAIMED");
    FirebaseSystem::Instance().LogEvent("Mission_Mega_Reward_Claimed");
}

void MissionUIPanel::UpdatePlayerCoins(int64_t coins) { SetText(_coinsText, fmt::format("{}", coins)); }

void MissionUIPanel::CheckMissionReset() {
    // The object stays active while the screen is hidden: it "becomes active" each time it opens.
    FirebaseSystem::Instance().LogEvent("Open_Missions_Panel");
    MissionManager::Instance().CheckMissionReset(true);
}

void MissionUIPanel::HidePanel() { MissionManager::Instance().HideMissionRequest(); }

// The notice doesn't say which mission the offer was for, so the skip button of each row is
// enabled again. Rows past the open state keep theirs hidden, as this changes no visibility.
void MissionUIPanel::MissionSkipPanelDeactivated() {
    for (auto& row : _missionBlockList) {
        if (row) Interactable(row->SkipButton, true);
    }
}

// The button is disabled before the request goes out, so a second press can't send the same claim
// again. RewardClaimed then changes the row.
void MissionUIPanel::OnClickClaimReward(int missionID) {
    if (MissionUIBlock* row = Row(missionID)) Interactable(row->ClaimButton, false);
    MissionManager::Instance().ClaimReward(missionID);
}

void MissionUIPanel::OnClickSkipMission(int missionID) {
    if (MissionUIBlock* row = Row(missionID)) Interactable(row->SkipButton, false);
    SkipMissionUIPanel* skip = _skipMissionAdPanel.Get();
    if (!skip) return;
    // One offer panel serves all rows, so it must get the ID before it opens, or it would still
    // hold the mission of an earlier press.
    skip->SetMissionID(missionID);
    ViewController().ActivateWithStackView(*skip);
}

// Disabled first for the same reason as a single claim; the caption turns to "CLAIMED" in
// MegaRewardClaimed, when the claim is announced.
void MissionUIPanel::OnClickClaimMegaReward() {
    Interactable(_megaClaimButton.Button, false);
    MissionManager::Instance().ClaimMegaReward();
}

}  // namespace game
