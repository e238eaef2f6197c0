/*
 * Plays promotion videos from a row of tiles that share one video player, one animator and one
 * progress bar. Control goes back and forth: a tile's button or end-of-video handler calls the
 * manager, which disables the old tile before it selects another, since both drive the same
 * player. Each selection hooks the tile into the player's events, and those hooks must come off
 * before another tile uses it. Closing the panel drops the creatives of the watched tiles and
 * sends them back to polling.
 */
#include "src/crosspromo/MoreGamesPanel.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeptSearch.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "src/ads/AdsManager.h"
#include "src/crosspromo/CrossPromoNames.h"
#include "src/crosspromo/CrossPromoReports.h"
#include "src/crosspromo/GameId.h"
#include "src/crosspromo/StoreLinks.h"
#include "src/crosspromo/TrovaAdsBridge.h"

namespace BrevikSDKSlim {
namespace {

// Serves as the analytics category, the start of each campaign name and a link parameter, so a
// change here alters all the reported texts.
constexpr const char* k_Kind = "VideoMoreGames";
constexpr float k_PollSeconds = 0.05f;

// The panel's manager, as a search of the loaded scenes finds it; the playing
// tile asks every frame. The manager is a single instance (a duplicate destroys
// itself, which moves the structure count). The registered instance, while its
// object is active, is the one the search would find: the first to wake up wins
// the registration, so it is not searched for. That matters while the manager
// builds its tiles, where every new tile moves the structure count and would
// make each tile's set-up search the whole scene again.
MG_Manager* Manager() {
  if (!MG_Manager::IsInstanceNull()) {
    MG_Manager& registered = MG_Manager::Instance();
    if (registered.gameObject()->activeInHierarchy()) return &registered;
  }
  // Reached when no instance is registered or its object is inactive. The search is static, so
  // every tile shares its kept result.
  static Engine::KeptSearch<MG_Manager> s_Search;
  return s_Search.Find();
}

}  // namespace

// ---------------------------------------------------------------- one tile

void MoreGame::Init() {
  if (MG_Manager* manager = Manager()) {
    viewScreen = manager->rawImage;
    videoPlayer = manager->videoPlayer;
  }
  screenName = Engine::Runtime::Current().activeScene().name();
  // Hidden until Polling has a creative whose texture it can show.
  if (Engine::Image* icon = productIcon.get()) icon->gameObject()->SetActive(false);
  // One polling routine per tile, however often it is set up again.
  if (m_Polling) StopCoroutine(m_Polling);
  m_Polling = StartCoroutine(Polling());
}

Engine::Routine MoreGame::Polling() {
  while (gameObject()->activeInHierarchy()) {
    Trova_Ads& bridge = Trova_Ads::Instance();
    if (Trova::Trova_Settings* client = bridge.client()) {
      ad_data = client->GetAdDetailsMG(Trova::CreativeType::VideoMoreGames);
      if (ad_data) {
        // One ready tile is enough to let Show_MoreGameAd open the panel.
        if (MG_Manager* manager = Manager()) manager->iscashed = true;
        if (Engine::Image* icon = productIcon.get()) {
          icon->setSprite(ad_data->texture ? ad_data->texture->name : std::string());
          icon->gameObject()->SetActive(true);
        }
        // Cleared before the routine ends, so that a later Init does not try to stop a finished
        // one.
        m_Polling = {};
        co_return;
      }
    }
    co_await Engine::WaitForSecondsRealtime(k_PollSeconds);
  }
  m_Polling = {};
}

void MoreGame::ShowAd() {
  // Positions count from 0, so the second child of the row starts. CloseAd moves watched tiles to
  // the end: with only tiles 0, 1, 2 in the row and only 1 watched, the order becomes 0, 2, 1 and
  // tile 2 starts next time.
  if (ad_data && transform()->GetSiblingIndex() == 1) SelectAd();
}

// Reads ad_data unchecked; both callers return early when it is null. The label "My Game" with
// creative index 3 gives "My_Game3".
std::string MoreGame::Action() const {
  return CrossPromoEventPart(ad_data->label) + std::to_string(ad_data->creativeIndex);
}

void MoreGame::SelectAd() {
  // A tile without a creative has nothing to play.
  if (isSelected || !ad_data) return;
  MG_Manager* manager = Manager();
  if (manager != nullptr) {
    if (Engine::Image* loading = manager->imgLoading.get(); loading != nullptr && productIcon)
      loading->setSprite(productIcon->sprite());
    if (Engine::Animator* a = manager->anim.get(); a != nullptr && !a->IsInState("Loading")) a->SetTrigger("StartLoading");
  }
  // isWatched outlasts the selection and tells CloseAd which tiles to renew. isSelected must be
  // set before VideoPrepare, because OnPrepared ignores a tile that is not selected.
  isWatched = true;
  isSelected = true;
  if (Engine::GameObject* s = select.get()) s->SetActive(true);
  if (Engine::VideoPlayer* player = videoPlayer.get()) {
    player->ReleaseTargetTexture();
    player->setUrl(ad_data->videoURL);
  }
  CrossPromoReports::LogEvent(k_Kind, Action(), "Show");
  // OpenLink builds the same app id and campaign, so a click's link matches the impression
  // recorded here.
  CrossPromoReports::RecordImpression(GameId::ID(ad_data->appURL), k_Kind + std::to_string(ad_data->creativeIndex),
                                      {{"af_sub1", screenName}, {"custom_param", "val2"}});
  VideoPrepare();
}

void MoreGame::VideoPrepare() {
  Engine::VideoPlayer* player = videoPlayer.get();
  if (player == nullptr) return;
  // The hook holds a Ref rather than a bare pointer, so an event that arrives after the tile is
  // gone does nothing.
  Engine::Ref<MoreGame> self(this);
  m_PreparedHook = Engine::Delegate<Engine::VideoPlayer*>([self](Engine::VideoPlayer* p) {
    if (MoreGame* tile = self.get()) tile->OnPrepared(p);
  });
  // Hooked up before Prepare, so a completion raised during that call is not missed.
  player->prepareCompleted += m_PreparedHook;
  player->Prepare();
}

void MoreGame::OnPrepared(Engine::VideoPlayer* player) {
  // Detached first, as the player is shared: a later Prepare for another tile must not call this
  // one.
  player->prepareCompleted -= m_PreparedHook;
  m_PreparedHook = {};
  if (!isSelected) return;
  if (MG_Manager* manager = Manager())
    if (Engine::Animator* a = manager->anim.get()) a->SetTrigger("EndLoading");
  player->Play();
  Engine::Ref<MoreGame> self(this);
  m_EndHook = Engine::Delegate<Engine::VideoPlayer*>([self](Engine::VideoPlayer* p) {
    if (MoreGame* tile = self.get()) tile->NextAD(p);
  });
  player->loopPointReached += m_EndHook;
  StartCoroutine(ProgressRoutine());
}

Engine::Routine MoreGame::ProgressRoutine() {
  while (isSelected) {
    co_await Engine::WaitForEndOfFrame();
    const Engine::VideoPlayer* player = videoPlayer.get();
    // Checked again after the wait, during which the tile may have been deselected. A frame count
    // of 0 also ends the routine, since it is the divisor below.
    if (player == nullptr || player->frameCount() == 0 || !isSelected) co_return;
    // Both counts become doubles before the division, so frame 30 of 120 sets the bar to 0.25 and
    // not 0.
    if (MG_Manager* manager = Manager())
      if (Engine::Slider* bar = manager->loadingBar.get())
        bar->setValue(static_cast<float>(static_cast<double>(player->frame()) / static_cast<double>(player->frameCount())));
  }
}

// A hook left on the shared player would make this tile react to another tile's video. NextAD
// leads here twice, once directly and once through DisableAd; the second call finds empty hooks
// and removes nothing.
void MoreGame::Unsubscribe() {
  if (Engine::VideoPlayer* player = videoPlayer.get()) {
    if (m_EndHook) player->loopPointReached -= m_EndHook;
    if (m_PreparedHook) player->prepareCompleted -= m_PreparedHook;
  }
  m_EndHook = {};
  m_PreparedHook = {};
}

void MoreGame::NextAD(Engine::VideoPlayer*) {
  Unsubscribe();
  if (MG_Manager* manager = Manager()) manager->NextAD(index);
}

void MoreGame::DisableAd() {
  Unsubscribe();
  // Only the selected tile may stop the player; a tile deselected earlier would cut off the video
  // of its successor.
  if (isSelected)
    if (Engine::VideoPlayer* player = videoPlayer.get()) player->Stop();
  if (Engine::GameObject* s = select.get()) s->SetActive(false);
  isSelected = false;
}

void MoreGame::OnButtonPress() {
  if (MG_Manager* manager = Manager()) manager->SelectAd(index);
}

void MoreGame::OpenLink() {
  if (!ad_data) return;
  Engine::Ref<MoreGame> self(this);
  CrossPromoReports::GenerateStoreLink(GameId::ID(ad_data->appURL), k_Kind + std::to_string(ad_data->creativeIndex),
                                       {{"af_sub1", screenName}, {"custom_para", k_Kind}},
                                       [self](const std::string& link) {
                                         if (MoreGame* tile = self.get()) tile->onOpenStoreLinkGenerated(link);
                                       });
  // Logged at once, whether or not a link comes back.
  CrossPromoReports::LogEvent(k_Kind, Action(), "Click");
}

void MoreGame::onOpenStoreLinkGenerated(const std::string& link) {
  if (!link.empty()) OpenStoreLink(link);
}

// ---------------------------------------------------------------- the panel

void MG_Manager::Start() {
  Singleton::Start();
  InitMG_Ads();
}

// Gives null for an index out of range and also for a tile that no longer exists, so callers test
// the result.
MoreGame* MG_Manager::Tile(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= moreGames.size()) return nullptr;
  return moreGames[static_cast<std::size_t>(index)].get();
}

void MG_Manager::InitMG_Ads() {
  // An adsLimit of 20 gives 16 tiles, and a negative one gives none.
  const int count = std::clamp(adsLimit, 0, k_MaxTiles);
  Engine::GameObject* parent = adsPanel.get();
  for (int i = 0; i < count; ++i) {
    if (!isInitBefore) {
      Engine::GameObject* tileObject = Engine::GameObject::Create(std::to_string(i), parent ? parent->transform() : nullptr);
      tileObject->AddComponent<Engine::RectTransform>();
      Engine::GameObject* icon = Engine::GameObject::Create("Icon", tileObject->transform());
      Engine::GameObject* highlight = Engine::GameObject::Create("Select", tileObject->transform());
      highlight->SetActive(false);
      auto* tile = tileObject->AddComponent<MoreGame>();
      tile->productIcon = icon->AddComponent<Engine::Image>();
      tile->select = highlight;
      // The index equals the tile's place in moreGames, which SelectAd and NextAD rely on. CloseAd
      // reorders the children of the row but never this list.
      tile->index = i;
      moreGames.emplace_back(tile);
      // Comes last, because Init hides the icon assigned above and starts the routine that fills
      // it.
      tile->Init();
    } else if (MoreGame* tile = Tile(i); tile != nullptr && tile->isWatched) {
      tile->isWatched = false;
      tile->Init();
    }
  }
  isInitBefore = true;
}

void MG_Manager::Show_MoreGameAd() {
  // A call that returns here is not counted towards the minimum level.
  if (Engine::Application::internetReachability() == Engine::NetworkReachability::NotReachable || !iscashed) return;
  // With a minimum of 3, counts 1 and 2 return and count 3 opens the panel and restarts from 0.
  if (++currentLevel < moreGameMinimumLevel) return;
  iscashed = false;
  currentLevel = 0;
  if (AdsManager* ads = Engine::Runtime::Current().FindObjectOfType<AdsManager>()) ads->DestroyBanner();
  if (Engine::CanvasGroup* group = canvasGroup.get()) {
    group->setAlpha(1);
    group->setInteractable(true);
    group->setBlocksRaycasts(true);
  }
  m_Open = true;
  for (const auto& ref : moreGames) {
    MoreGame* tile = ref.get();
    if (tile == nullptr) continue;
    tile->ShowAd();
    // Remembers the tile that started, so SelectAd knows which one to disable and OpenUrl whose
    // link to open.
    if (tile->isSelected) preIndex = tile->index;
  }
}

void MG_Manager::SelectAd(int index) {
  MoreGame* next = Tile(index);
  // Pressing the tile that is already playing does not restart its video.
  if (next == nullptr || !next->ad_data || next->isSelected) return;
  // Must come before the new selection: DisableAd stops the shared player, which would otherwise
  // halt the video just requested.
  if (MoreGame* previous = Tile(preIndex)) previous->DisableAd();
  next->SelectAd();
  preIndex = index;
}

void MG_Manager::NextAD(int index) {
  // Clears isSelected too; without that, SelectAd would ignore this tile if the search below came
  // back to it.
  if (MoreGame* current = Tile(index)) current->DisableAd();
  const int count = static_cast<int>(moreGames.size());
  // The next tile with a creative, cycling from the last to the first.
  for (int step = 1; step <= count; ++step) {
    // With 3 tiles and index 2 the steps try 0, 1 and then 2 itself, so a lone tile with a
    // creative plays again.
    const int at = (index + step) % count;
    MoreGame* tile = Tile(at);
    if (tile == nullptr || !tile->ad_data) continue;
    tile->SelectAd();
    preIndex = at;
    return;
  }
}

void MG_Manager::OpenUrl() {
  if (MoreGame* tile = Tile(preIndex)) tile->OpenLink();
}

void MG_Manager::CloseAd() {
  Engine::GameObject* parent = adsPanel.get();
  for (const auto& ref : moreGames) {
    MoreGame* tile = ref.get();
    // Tiles that were not watched keep their creative for a later opening.
    if (tile == nullptr || !tile->isWatched) continue;
    tile->isWatched = false;
    tile->DisableAd();
    if (parent != nullptr) {
      // To the end of the row: re-parenting appends.
      tile->transform()->SetParent(nullptr, false);
      tile->transform()->SetParent(parent->transform(), false);
    }
    // Dropped before Init, so the tile cannot be selected until its polling gets a new creative.
    tile->ad_data = nullptr;
    tile->Init();
  }
  preIndex = 0;
  if (Engine::CanvasGroup* group = canvasGroup.get()) {
    group->setAlpha(0);
    group->setInteractable(false);
    group->setBlocksRaycasts(false);
  }
  m_Open = false;
  if (Engine::Animator* a = anim.get(); a != nullptr && !a->IsInState("Loading")) a->SetTrigger("StartLoading");
  if (AdsManager* ads = Engine::Runtime::Current().FindObjectOfType<AdsManager>()) ads->ShowBanner({}, "None");
}

}  // namespace BrevikSDKSlim
