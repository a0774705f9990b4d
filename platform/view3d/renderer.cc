// Traversal, rendering and picking of structure networks.
#include "platform/view3d/renderer.h"

namespace view3d {

Renderer::Renderer(const Structures& store) : store_(store) {
  views_[0] = View{};
  colour_mappings_[0] = ColourMapping{};
}

bool Renderer::set_view(int index, const View& view) {
  if (index <= 0) return false;
  views_[index] = view;
  return true;
}

const View* Renderer::view(int index) const {
  auto it = views_.find(index);
  return it == views_.end() ? nullptr : &it->second;
}

bool Renderer::set_light(int index, const Light& light) {
  if (index < 1) return false;
  lights_[index] = light;
  return true;
}

void Renderer::delete_light(int index) { lights_.erase(index); }

const Light* Renderer::light(int index) const {
  auto it = lights_.find(index);
  return it == lights_.end() ? nullptr : &it->second;
}

void Renderer::set_colour_mapping(int index, const ColourMapping& mapping) {
  colour_mappings_[index] = mapping;
}

const ColourMapping* Renderer::colour_mapping(int index) const {
  auto it = colour_mappings_.find(index);
  return it == colour_mappings_.end() ? nullptr : &it->second;
}

pixel_t Renderer::approximate(Colour, int, int) const { return 0; }

void Renderer::render(StructureId, Frame& frame, bool clear) {
  if (clear) frame.fill(approximate(background_, 0, 0));
}

std::optional<PickPath> Renderer::pick_last(StructureId, const NpcBox&) const {
  return std::nullopt;
}

}  // namespace view3d
