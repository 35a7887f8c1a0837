#include "app/engine.h"
#include "app/logger.h"
#include "app/util/file_tool.h"
#include "assets/asset_const.h"
#include "platform/base/text.h"
#include "platform/web/web_request.h"

namespace kelt {

std::string FileTool::GetFileContent(const std::string& path, std::string_view defaultValue) {
  const std::shared_ptr<WebRequest> request = WebRequest::Get(path);
  request->Wait();
  if (request->failed()) {
    Logger::Log("FileTool:GetFileContent() www.error:{},str_path:{}", request->error(), path);
    Logger::Log("FileTool:GetFileContent() IsExistFile No str_path:{} str_file_content:{}", path, defaultValue);
    return std::string(defaultValue);
  }
  std::string content = request->text();
  Logger::Log("FileTool:GetFileContent() IsExistFile  str_path:{} str_file_content:{}", path, content);
  return content;
}

void FileTool::ReadBytesByAllFiles(const std::string& path,
                                   std::function<void(const std::optional<Bytes>&)> onComplete) {
  if (!onComplete) return;
  if (!text::Contains(path, AssetConst::localStreamURI)) return onComplete(ReadBytesFromFile(path));
  Engine::instance()->StartRequestFile(
      path, [onComplete](int status, const std::optional<Bytes>& bytes, const std::string& error) {
        if (status == 1) return onComplete(bytes);
        Logger::LogError("GetTexture2DFromAllPath is not have bg File {}", error);
      });
}

}  // namespace kelt
