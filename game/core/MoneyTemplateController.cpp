/*
 * Connects the object pools to the swipe loop's parents and callbacks. RegisterPools gives each
 * pool a template, an idle limit and a spawn handler; on a spawn the handler finds the copy's
 * component through a per-kind cache, passes it to the public callback and then attaches the copy
 * to its parent. GameManager must have fetched its modules before RegisterPools runs. The handlers
 * capture this controller's address, so it must neither move nor be destroyed while its pools are
 * registered.
 */
#include "game/core/MoneyTemplateController.h"

#include "framework/assets/AssetsConfigs.h"
#include "game/core/GameAssetsConfig.h"
#include "game/core/GameManager.h"
#include "game/core/TxtMoveableCtrl.h"

#include <string>

MoneyTemplateController::MoneyTemplateController(Engine::Handle<Engine::GameObject> drawoutParent,
                                                 Engine::Handle<Engine::GameObject> waveParent,
                                                 Engine::Handle<Engine::GameObject> txtMoveableParent)
    : _drawoutParent(drawoutParent), _waveParent(waveParent), _txtMoveableParent(txtMoveableParent) {}

void MoneyTemplateController::RegisterPools() {
  Qorvin::ObjectPoolManager& pools = *GameManager::objectPool;
  Qorvin::AssetManager& assets = *GameManager::assetMgr;
  for (int k = 0; k < GameAssetsConfig::DrawoutMoneyCount; ++k) {
    // With a count of 3 the names end in 0, 1 and 2. DrawoutMoneyCtrl builds the same text from
    // its objId to return a copy, so both must change together.
    const std::string name = std::string(GameAssetsConfig::DrawoutMoneyPath) + std::to_string(k);
    pools.RegisterSpawnPool(name, assets.LoadAsset<Engine::TemplateAsset>(Qorvin::AssetsConfigs::GetTemplatePath(name)),
                            [this](Engine::GameObject& o) { OnDrawoutSpawn(o); }, {},
                            GameAssetsConfig::DrawoutMoneyPoolLimit);
  }
  const std::string wave(GameAssetsConfig::WaveMoneyPath);
  pools.RegisterSpawnPool(wave, assets.LoadAsset<Engine::TemplateAsset>(Qorvin::AssetsConfigs::GetTemplatePath(wave)),
                          [this](Engine::GameObject& o) { OnWaveSpawn(o); }, {}, GameAssetsConfig::WaveMoneyPoolLimit);
  const std::string txt(GameAssetsConfig::TxtMoveablePoolName);
  pools.RegisterSpawnPool(txt, assets.LoadAsset<Engine::TemplateAsset>(Qorvin::AssetsConfigs::GetTemplatePath(txt)),
                          [this](Engine::GameObject& o) { OnTxtSpawn(o); }, {}, GameAssetsConfig::TxtMoveablePoolLimit);
  _registered = true;
}

void MoneyTemplateController::UnregisterPools() {
  // GameManager clears objectPool when it is destroyed, so a later call has no pools to remove.
  // Resetting the flag turns a repeated call into a no-op.
  if (!_registered || GameManager::objectPool == nullptr) return;
  _registered = false;
  Qorvin::ObjectPoolManager& pools = *GameManager::objectPool;
  for (int k = 0; k < GameAssetsConfig::DrawoutMoneyCount; ++k) {
    const std::string name = std::string(GameAssetsConfig::DrawoutMoneyPath) + std::to_string(k);
    if (pools.IsExistSpawnPool(name)) pools.UnRegisterSpawnPool(name);
  }
  for (const std::string_view name : {GameAssetsConfig::WaveMoneyPath, GameAssetsConfig::TxtMoveablePoolName}) {
    if (pools.IsExistSpawnPool(std::string(name))) pools.UnRegisterSpawnPool(std::string(name));
  }
}

template <typename C>
C* MoneyTemplateController::Cached(Cache<C>& cache, Engine::GameObject& object) {
  const Engine::Handle<Engine::GameObject> key = object.Self();
  if (const auto found = cache.find(key); found != cache.end()) {
    // The cached component may have been destroyed while its object lives on; its handle then
    // yields null and the search below replaces the entry.
    if (C* component = found->second.Get()) return component;
  }
  C* component = object.GetComponentInChildren<C>(true);
  // Copies destroyed past a pool's limit leave entries no handle finds again: drop them before
  // the table would grow, so it stays as large as the copies alive and reuses its nodes.
  if (cache.size() + 1 > cache.bucket_count()) std::erase_if(cache, [](const auto& entry) { return !entry.first.IsAlive(); });
  // A missing component is stored as an empty handle, so such a copy is searched again at its next
  // spawn.
  cache[key] = component;
  return component;
}

void MoneyTemplateController::OnDrawoutSpawn(Engine::GameObject& object) {
  // The callback runs before the copy is attached, so it can't rely on the new parent. A scale it
  // sets on the copy itself is overwritten with 1 below.
  if (Engine::SkewImage* image = Cached(_drawoutDicts, object); image != nullptr && onDrawoutSpawn) onDrawoutSpawn(*image);
  // First child: a new note is drawn behind the ones already flying.
  object.SetParent(_drawoutParent.Get(), false);
  object.SetAsFirstSibling();
  object.SetLocalScale(Engine::Vector3{1.f, 1.f, 1.f});
}

void MoneyTemplateController::OnWaveSpawn(Engine::GameObject& object) {
  if (Engine::ParticleBurst* burst = Cached(_waveEffDicts, object); burst != nullptr && onWaveSpawn) onWaveSpawn(*burst);
  object.SetParent(_waveParent.Get(), false);
  object.SetLocalScale(Engine::Vector3{1.f, 1.f, 1.f});
}

void MoneyTemplateController::OnTxtSpawn(Engine::GameObject& object) {
  // Unlike notes and waves, a text gets no scale reset here, so a scale left by its callback or an
  // earlier use isn't undone by this handler.
  if (TxtMoveableCtrl* text = Cached(_txtMoveableDicts, object); text != nullptr && onTxtSpawn) onTxtSpawn(*text);
  object.SetParent(_txtMoveableParent.Get(), false);
}
