# Each library publishes its own headers and nothing else. Headers are included as "folder/Header.h",
# and the include path a library hands its users is a folder of the build tree holding one link,
# named after the library's folder, to that folder alone. An include from a library that does not
# link the other, such as storage/ reaching for app/ or results/ for windows/, so finds no file and
# fails to build: the arrows between the folders hold because the build keeps them.
function(et_publish target)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(published ${CMAKE_BINARY_DIR}/published/${target})
  get_filename_component(parent ${published}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${published}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${published})
  else()
    target_include_directories(${target} PUBLIC ${published})
  endif()
endfunction()
