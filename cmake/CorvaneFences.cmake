# The layer rules, enforced by the build:
#  - corvane_core never sees Qt Widgets: a poisoned <QtWidgets/qtwidgetsglobal.h> stands first on
#    its include path (compile time), and corvane_core_fence links every core object without
#    Widgets (link time).
#  - windows (src/<area>/ui/, src/ui/) run no SQL: cmake/CheckLayers.cmake scans them.
set(CORVANE_FENCE_DIR ${CMAKE_SOURCE_DIR}/cmake/fences)

function(corvane_fence_core target)
  target_include_directories(${target} BEFORE PRIVATE ${CORVANE_FENCE_DIR}/core)
endfunction()

function(corvane_core_link_fence)
  add_executable(corvane_core_fence ${CORVANE_FENCE_DIR}/core_fence_main.cpp)
  target_link_libraries(corvane_core_fence PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,corvane_core>")
endfunction()
