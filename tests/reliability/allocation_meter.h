#pragma once
// Peak heap use of a stretch of code, counted in the bytes asked of the
// global operator new family. The test program that links
// allocation_meter.cpp has every form of operator new and delete replaced:
// each allocation adds its size to the bytes live and each release takes it
// away again, on every thread. The program's texts and lists (std::string,
// std::vector and the like) all allocate that way, so the count is the
// program's own data, the same on every run, and no timing or system figure
// enters it. Memory taken straight from malloc is not counted.
#include <cstddef>

namespace qk::test {

// The bytes allocated through operator new and not yet released, over the
// whole program.
size_t liveHeapBytes();

// Measures from its construction on: the most bytes that were live at any one
// moment, beyond those live at construction. Bytes released that were
// allocated before construction lower what is live, so they make room for
// new ones without raising the peak. One meter at a time: constructing a
// second one while another lives throws std::logic_error.
class AllocationMeter {
 public:
  AllocationMeter();
  ~AllocationMeter();
  AllocationMeter(const AllocationMeter&) = delete;
  AllocationMeter& operator=(const AllocationMeter&) = delete;

  // The peak so far, in bytes above the start; 0 when nothing more was held.
  size_t peakBytes() const;

 private:
  size_t start_;
};

}  // namespace qk::test
