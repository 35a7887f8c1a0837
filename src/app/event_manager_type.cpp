#include "app/event_manager.h"
#include "app/util/convert.h"
#include "platform/reflect/registry.h"

namespace kelt {

void DescribeEventManager(reflect::Registry& types) {
  using Context = const EventManager::Context&;
  types.Class<EventManager, ITickObject>("EventManager")
      .Property("instance", &EventManager::instance)
      .Field("weakReferenceGCDelay", &EventManager::weakReferenceGCDelay)
      .Field("LimitQueueProcesing", &EventManager::LimitQueueProcesing)
      .Field("QueueProcessTime", &EventManager::QueueProcessTime)
      // Scripts call these two on the class as well as on the instance.
      .Method("Init", [](reflect::Rest) { EventManager::instance().Init(); })
      .Method("Update", [](reflect::Rest) { EventManager::instance().Update(); })
      .Method("AddListener", WithDefaults(&EventManager::AddListener, false))
      .Method("RemoveListener", &EventManager::RemoveListener)
      .Method("HasListener", &EventManager::HasListener)
      .Method("Trigger",
              [](Context context, const std::string& name, reflect::Rest data) {
                return EventManager::Trigger(context, name, convert::ToArray(std::move(data)));
              })
      .Method("Dispatch",
              [](Context context, const std::string& name, reflect::Rest data) {
                return EventManager::Dispatch(context, name, convert::ToArray(std::move(data)));
              })
      .Internal()
      .Field("_weakReferenceGCTime", &EventManager::_weakReferenceGCTime)
      .Method("_AddEventListener", &EventManager::_AddEventListener)
      .Method("_RemoveEventListener", &EventManager::_RemoveEventListener)
      .Method("HasEventListener", &EventManager::HasEventListener)
      .Method("_TriggerEvent", &EventManager::_TriggerEvent)
      .Method("_DispatchEvent", &EventManager::_DispatchEvent)
      .Method("_GCWeakReference", &EventManager::_GCWeakReference);
}

}  // namespace kelt
