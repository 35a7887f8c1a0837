#pragma once

namespace kelt {

/// Where the update is. The framework never enters `wait` or `checkUpdate`, but scripts may.
enum class UpdateState {
  wait = -1,
  preDownload = 0,
  none = 1,
  loadPreCfg = 2,
  checkServerDeliver = 3,
  checkUpdate = 4,
  loadVersionData = 5,
  loadPreFiles = 6,
  bgDownload = 8,
  done = 9,
  loadDBFile = 10,
  error = 100,
};

enum class ErrorType { net = 1, io = 2, other = 3 };

/// The mode in which the server wants the client to start.
enum class DeliverServerEnum {
  None = -2,    ///< not asked in this run
  UnInit = -1,  ///< asked, but not told
  Normal = 0,
  Check = 1,  ///< skip everything but the preload list, and check no CRC
};

enum class LoadPreCfgDataEnum { None, Loading, Complete };
enum class LoadVersionDataEnum { None, Loading, Complete };
enum class LoadDBFileStatus { None, Loading, Complete };
enum class PreDownloadEnum { None, DownLoading, DownloadComplete, UnPacking, UnPackComplete, Error };
enum class PreLoadFilesEnum { None = -1, RequestPreloadFileList, StartPreload, EndPreload };
enum class BGDownloadStatus { None = -1, RequestBGDownloadFileList, StartBGDownload, BGDownloading, WaitBGDownload };

enum class HandleResRackageEnum {
  Error = -1,
  None,
  StartDownload,
  Downloading,
  DownloadComplete,
  UnpackResPackage,
  UnpackResPackageComplete,
};

enum class LoadingPanelStatus {
  LoadingPanel_None = -1,
  LoadingPanel_Asyn_start,
  LoadingPanel_Async_done,
  LoadingPanel_Async_destory,
};

enum class LoadShaderStatus {
  loadShader_None = -1,
  loadShader_Asyn_start,
  loadShader_Async_done,
  loadShader_Async_destory,
};

const char* NameOf(UpdateState state);
const char* NameOf(ErrorType type);

}  // namespace kelt
