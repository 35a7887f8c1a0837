/*
 * Registers the update's classes for reflection: DescribeUpdate calls the two other describers,
 * then adds downloadMgr and PackFolder itself, whose property is written through its setter.
 */
#include "update/update_types.h"

#include "platform/reflect/registry.h"
#include "update/download/download_mgr.h"
#include "update/packages/pack_folder.h"

namespace kelt {

void DescribeUpdate(reflect::Registry& types) {
  DescribeVersionMgr(types);
  DescribeLauncher(types);
  types.Class<downloadMgr, Component>("downloadMgr").Internal().Method("InitUgDownload", &downloadMgr::InitUgDownload);
  types.Class<PackFolder>("PackFolder")
      .Internal()
      .Property("archiverPath", &PackFolder::archiverPath, &PackFolder::SetArchiverPath);
}

}  // namespace kelt
