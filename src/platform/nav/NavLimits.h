#pragma once
// How far the navigation system's searches reach, how much they may hold, and how its crowd
// takes agents. Lengths are in world units, like the mesh and the agents' fields.
namespace ws {

struct NavLimits {
  // Search nodes one query (a path, a nearest point) may open; a path search that runs out
  // returns the part it found.
  int queryNodes = 4096;
  // Half width of the widest box handed to Detour's nearest-polygon search, in units. Detour
  // visits every tile position under a box, so past this the polygons are scanned instead.
  float largestQueryBox = 160;
  // Polygons of one found path and corners of its straight form; a longer path is cut short.
  int maxPathPolygons = 1024;
  int maxPathCorners = 256;
  // Agents the first crowd holds; a full crowd is rebuilt twice as large.
  int firstCrowdCapacity = 64;
  // The crowd's neighbour grid and its search box are sized for agents up to this radius, in
  // units; a wider agent still walks, but may miss neighbours at its edge.
  float crowdMaxAgentRadius = 2;
  // Putting an agent on the mesh looks for a polygon in a box around its feet that reaches twice
  // its radius to each side and its height up and down, but never less than these (in units),
  // so a thin or short agent still finds the ground under it.
  float placeMinHalfWidth = 1;
  float placeMinHalfHeight = 2;
};

}  // namespace ws
