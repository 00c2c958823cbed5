#include "platform/gdiplus/objects.h"

namespace talix::gdiplus {
namespace {

HandleTable<Object>& Objects() {
  static HandleTable<Object> table(HandleKind::GdiplusObject);
  return table;
}

uint64_t ValueOf(const void* value) { return uint64_t(reinterpret_cast<uintptr_t>(value)); }

}  // namespace

Figure& PathObject::OpenFigure() {
  if (startNewFigure || figures.empty()) {
    figures.emplace_back();
    startNewFigure = false;
  }
  return figures.back();
}

void* AddObject(std::shared_ptr<Object> object) {
  uint32_t value = Objects().Add(std::move(object));
  return value ? reinterpret_cast<void*>(uintptr_t(value)) : nullptr;
}

std::shared_ptr<Object> FindObject(const void* value, ObjectKind kind) {
  if (!value) return nullptr;
  std::shared_ptr<Object> object = Objects().Get(ValueOf(value));
  return object && object->kind == kind ? object : nullptr;
}

std::shared_ptr<Object> FindBrush(const void* value) {
  if (!value) return nullptr;
  std::shared_ptr<Object> object = Objects().Get(ValueOf(value));
  if (!object) return nullptr;
  bool brush = object->kind == ObjectKind::SolidBrush || object->kind == ObjectKind::LineBrush;
  return brush ? object : nullptr;
}

bool RemoveObject(const void* value, ObjectKind kind) {
  if (!FindObject(value, kind)) return false;
  return Objects().Take(ValueOf(value)) != nullptr;
}

bool RemoveBrush(const void* value) {
  if (!FindBrush(value)) return false;
  return Objects().Take(ValueOf(value)) != nullptr;
}

}  // namespace talix::gdiplus
