// Heights of a terrain at points read from stdin ("x z" per line, terrain-local), one per line.
#include <cstdio>
#include <cstdlib>
#include "platform/render/HeightField.h"
using namespace ws;
int main(int argc, char** argv) {
  HeightFieldParams p; p.size = Vec2(atof(argv[1])); p.resolution = atoi(argv[2]); p.height = atof(argv[3]);
  p.noiseScale = atof(argv[4]); p.seed = atoi(argv[5]); p.octaves = 4;
  HeightField f(p);
  float x, z;
  while (scanf("%f %f", &x, &z) == 2) printf("%.4f\n", f.heightAt(x, z));
}
