// Registers the swipe loop's three kinds of pools (flying notes, wave effects, floating texts)
// and attaches every spawned copy under its parent, handing its component to the spawn callback.
// Components are looked up once per copy and cached by object. Throws the pool module's
// QorvinException when a pool already exists. Main thread only.
#pragma once

#include "framework/core/QorvinAction.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/ObjectMemory.h"
#include "platform/effects/ParticleBurst.h"
#include "platform/ui/SkewImage.h"

#include <unordered_map>

class TxtMoveableCtrl;

class MoneyTemplateController {
 public:
  MoneyTemplateController(Engine::Handle<Engine::GameObject> drawoutParent, Engine::Handle<Engine::GameObject> waveParent,
                          Engine::Handle<Engine::GameObject> txtMoveableParent);

  Qorvin::QorvinAction<Engine::SkewImage&> onDrawoutSpawn;
  Qorvin::QorvinAction<Engine::ParticleBurst&> onWaveSpawn;
  Qorvin::QorvinAction<TxtMoveableCtrl&> onTxtSpawn;

  // Registers the three note pools, the wave pool and the text pool from their templates.
  void RegisterPools();
  // Removes the pools this registered (their callbacks point here), idle copies included.
  void UnregisterPools();

 private:
  // By object; the entries take reused engine blocks, so a pool's new copy adds one without
  // going to the heap once objects have been destroyed before.
  template <typename C>
  using Cache = std::unordered_map<Engine::Handle<Engine::GameObject>, Engine::Handle<C>,
                                   std::hash<Engine::Handle<Engine::GameObject>>, std::equal_to<>,
                                   Engine::Detail::ObjectAllocator<std::pair<const Engine::Handle<Engine::GameObject>, Engine::Handle<C>>>>;

  template <typename C>
  C* Cached(Cache<C>& cache, Engine::GameObject& object);

  void OnDrawoutSpawn(Engine::GameObject& object);
  void OnWaveSpawn(Engine::GameObject& object);
  void OnTxtSpawn(Engine::GameObject& object);

  bool _registered = false;
  Engine::Handle<Engine::GameObject> _drawoutParent;
  Engine::Handle<Engine::GameObject> _waveParent;
  Engine::Handle<Engine::GameObject> _txtMoveableParent;
  Cache<Engine::SkewImage> _drawoutDicts;
  Cache<Engine::ParticleBurst> _waveEffDicts;
  Cache<TxtMoveableCtrl> _txtMoveableDicts;
};
