# Adds every subfolder of the current folder that has a CMakeLists.txt, in name order.
# STARWINDOW_ONLY (a list) narrows them for a partial build; "support" is always kept.
function(starwindow_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(STARWINDOW_ONLY AND NOT child IN_LIST STARWINDOW_ONLY AND NOT child STREQUAL "support")
      continue()
    endif()
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
