#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/world/component.h"
#include "scene/chunks/mirv_info.h"

namespace kelt {

class TextAsset;

/// The chunk streamer: places the objects of a cut file from their templates while they are in the nine cells around
/// `tagObj`, and recycles them a few frames after their last cell has left. Main thread only.
class AutoLoadScene final : public Component {
 public:
  /// Called once, in the first frame in which the nine cells are complete. It may set the next one.
  void SetCurChunkLoadDelegate(std::function<void()> cb) { curChunkCallback = std::move(cb); }
  /// Loads every cell, however far away.
  void test();
  /// Forgets a placed instance, and gives back its materials.
  static void UnloadMaterials(const Ref<SceneObject>& instance);

  /// A cell's side is 2 to this power. The cut file's cells must be the same.
  int compressLengh = 3;
  /// Not used.
  int cacheStepLengh = 1;
  /// The frames that a complete cell lives for without being among the nine.
  int maxLiveFrameCount = 5;
  /// Read once. A damaged one is a logged error, and another may then be set.
  Ref<TextAsset> file;
  Ref<SceneObject> tagObj;

 private:
  /// Its x and z.
  using Cell = std::pair<int64_t, int64_t>;
  using Items = std::vector<mirvInfo*>;
  enum class ChunkState { None, Downloading, Cache };

  struct QuorlChunk {
    /// The objects that the cell keeps, placed or on their way.
    Items quorlList;
    int liveFrame = 0;
    ChunkState State = ChunkState::None;
    int totalLoad = 0;
    int loadedCount = 0;
  };

  /// A template or material that objects are using or waiting for.
  struct AssetBundleInfo {
    /// Cancels the requests.
    void Clear();

    int refcnt = 0;
    std::set<int> pendingUids;
  };

  void Update() override;
  void OnDestroy() override;

  void LoadFile();
  void UpdateMirv();
  Items& GetMirvInfo(int64_t x, int64_t z) { return mirvSet[{x, z}]; }
  QuorlChunk& GetQuorlInfo(int64_t x, int64_t z) { return quorlCacheSet[{x, z}]; }
  void StepUpdateRoleNineSquareGridMirv();

  // An object's way in: its materials, its instance, its place.
  void InitMirv(const Items& list, QuorlChunk& chunk);
  void LoadItem(mirvInfo& item, QuorlChunk& chunk);
  void LoadMaterial(const std::string& path, mirvInfo& item, QuorlChunk& chunk);
  void ProcessMaterial(QuorlChunk& chunk, mirvInfo& item);
  void DownloadMaterialComplete(mirvInfo& item, QuorlChunk& chunk);
  void RequestInstance(const std::string& name, mirvInfo& item, QuorlChunk& chunk);
  void DownloadAssetCallBack(const Ref<SceneObject>& instance, mirvInfo& item, QuorlChunk& chunk);
  static void _CreateQuorl(mirvInfo& item, const Ref<SceneObject>& instance);
  static void CountDone(QuorlChunk& chunk);

  // And out.
  void StepUpdateAssetRef();
  void Expire(QuorlChunk& chunk);
  void RecycleItem(mirvInfo& item);
  void UpdateSceneItemRef(const std::string& path);

  /// Cell offsets, as overlapping pairs along each row: the cell and its sides, then its corners.
  static inline const std::vector<int> direction[] = {{0, 0, -1, 0, 1, 0}, {-1, -1, 1, 1, -1}};
  /// The placed instances of all streamers.
  static inline std::unordered_map<Ref<SceneObject>, mirvInfo*> ab_refSet;

  bool _isLoadFile = false;
  Ref<TextAsset> rejectedFile_;
  Vector3 tagPos;
  // Pending requests point into these three, and an instance's hook may destroy the streamer beneath a loop over them.
  // So nothing is ever erased from them: they go with the component's memory.
  std::deque<mirvInfo> items_;
  std::map<Cell, Items> mirvSet;
  std::map<Cell, QuorlChunk> quorlCacheSet;
  std::unordered_map<std::string, AssetBundleInfo> _abCache;
  std::function<void()> curChunkCallback;
};

}  // namespace kelt
