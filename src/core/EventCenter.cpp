/*
 * Keeps, for each event type, a chain of callbacks that share one signature, and runs that chain
 * on a broadcast. Adding, removing and broadcasting first pass a helper that compares signatures
 * and throws EventCenterError on a mismatch, so the std::any entries can be cast back to their
 * callback type. The templated overloads rely on the same helpers. A chain that loses its last
 * callback leaves the table, which frees its event type for another signature.
 */
#include "core/EventCenter.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ws {

EngineValue<EventCenter::Table> EventCenter::m_EventTable;

void EventCenter::Clear() {
  if (Table* table = m_EventTable.find()) table->clear();
}

bool EventCenter::HasEntry(EventTypeEnum eventType) {
  const Table* table = m_EventTable.find();
  return table && table->count(eventType) > 0;
}

namespace {
// "{0}"-style placeholders filled in order.
std::string format(std::string text, const std::vector<std::string>& values) {
  // Each value replaces the first occurrence of its key: with the values hint and CallBack, {0}
  // becomes hint and {1} becomes CallBack. A key absent from the text is skipped.
  for (size_t i = 0; i < values.size(); ++i) {
    std::string key = "{" + std::to_string(i) + "}";
    size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), values[i]);
  }
  return text;
}
}  // namespace

std::string EventCenter::TypeName(const std::type_info& t) {
  if (t == typeid(int)) return "int";
  if (t == typeid(float)) return "float";
  if (t == typeid(double)) return "double";
  if (t == typeid(bool)) return "bool";
  // Without this case the demangled text would be the long basic_string spelling.
  if (t == typeid(std::string)) return "string";
  int status = 0;
  // __cxa_demangle returns malloc'd memory, hence std::free as the deleter; if it fails, the raw
  // type name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? demangled.get() : t.name();
}

EventCenter::Chain& EventCenter::OnListenerAdding(EventTypeEnum eventType, std::type_index signature,
                                                  const std::string& name) {
  Chain& chain = m_EventTable.get()[eventType];
  // A fresh entry has no callbacks yet and takes the signature of its first listener.
  if (!chain.callbacks.empty() && chain.signature != signature)
    throw EventCenterError(format("尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}",
                                  {EventTypeName(eventType), chain.signatureName, name}));
  chain.signature = signature;
  chain.signatureName = name;
  return chain;
}

EventCenter::Chain& EventCenter::OnListenerRemoving(EventTypeEnum eventType, std::type_index signature,
                                                    const std::string& name) {
  Table& table = m_EventTable.get();
  auto it = table.find(eventType);
  if (it == table.end())
    throw EventCenterError(format("移除监听错误：没有事件码{0}", {EventTypeName(eventType)}));
  Chain& chain = it->second;
  if (chain.callbacks.empty())
    throw EventCenterError(format("移除监听错误：事件{0}没有对应的委托", {EventTypeName(eventType)}));
  if (chain.signature != signature)
    throw EventCenterError(
        format("移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}",
               {EventTypeName(eventType), chain.signatureName, name}));
  return chain;
}

// Must come last in a removal: it may erase the map node, after which a Chain reference to it
// dangles.
void EventCenter::OnListenerRemoved(EventTypeEnum eventType) {
  Table& table = m_EventTable.get();
  auto it = table.find(eventType);
  if (it != table.end() && it->second.callbacks.empty()) table.erase(it);
}

EventCenter::Chain* EventCenter::ChainToBroadcast(EventTypeEnum eventType, std::type_index signature) {
  Table& table = m_EventTable.get();
  auto it = table.find(eventType);
  if (it == table.end()) return nullptr;
  Chain& chain = it->second;
  if (chain.callbacks.empty() || chain.signature != signature)
    throw EventCenterError(format("广播事件错误：事件{0}对应委托具有不同的类型", {EventTypeName(eventType)}));
  return &chain;
}

void EventCenter::AddListener(EventTypeEnum eventType, const CallBack& callBack) {
  Chain& chain = OnListenerAdding(eventType, typeid(CallBack), SignatureName<>());
  chain.callbacks.emplace_back(callBack);
}

void EventCenter::RemoveListener(EventTypeEnum eventType, const CallBack& callBack) {
  Table& table = m_EventTable.get();
  auto it = table.find(eventType);
  // Returning here keeps the helper below from throwing when nobody listens; a chain of another
  // signature still throws.
  if (it == table.end() || it->second.callbacks.empty()) return;
  Chain& chain = OnListenerRemoving(eventType, typeid(CallBack), SignatureName<>());
  EraseLast(chain.callbacks, callBack);
  OnListenerRemoved(eventType);
}

void EventCenter::Broadcast(EventTypeEnum eventType) {
  Chain* chain = ChainToBroadcast(eventType, typeid(CallBack));
  if (!chain) return;
  // A listener that removes the last callback erases the chain itself, so the loop must not read
  // through the pointer. A callback removed during the broadcast still runs this time.
  std::vector<std::any> snapshot = chain->callbacks;
  for (const std::any& cb : snapshot) std::any_cast<const CallBack&>(cb)();
}

}  // namespace ws
