# Building resource modules with zqrc (tools/zqrc).
#
# zq_add_module(<target> <module-file-name> <dir>...)
#   Compiles every *.rc in the given folders (relative to the current source
#   folder) into ${ZQ_BIN_DIR}/<module-file-name>, built by the custom target
#   <target> (part of the default build). The scripts and every file they name
#   are dependencies: editing a script or a PNG rebuilds the module. When the
#   folders hold no script the target exists but builds nothing.
#
# zq_embed_module(<out-var> <symbol> <dir>...)
#   Compiles every *.rc in the folders into a generated C++ source that
#   defines `std::span<const uint8_t> <symbol>()` over the module image, and
#   sets <out-var> to that source for add_library. With no scripts the module
#   is empty.

function(_zq_module_scripts out_var)
  set(_scripts)
  foreach(_dir ${ARGN})
    get_filename_component(_abs ${_dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB _found CONFIGURE_DEPENDS ${_abs}/*.rc)
    list(SORT _found)
    list(APPEND _scripts ${_found})
  endforeach()
  set(${out_var} ${_scripts} PARENT_SCOPE)
endfunction()

function(zq_add_module target file_name)
  _zq_module_scripts(_scripts ${ARGN})
  if(NOT _scripts)
    add_custom_target(${target})
    return()
  endif()
  set(_out ${ZQ_BIN_DIR}/${file_name})
  set(_dep ${CMAKE_CURRENT_BINARY_DIR}/${target}.d)
  add_custom_command(
    OUTPUT ${_out}
    COMMAND zqrc -o ${_out} --depfile ${_dep} ${_scripts}
    DEPENDS zqrc ${_scripts}
    DEPFILE ${_dep}
    COMMENT "Compiling resource module ${file_name}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${_out})
endfunction()

function(zq_embed_module out_var symbol)
  _zq_module_scripts(_scripts ${ARGN})
  set(_base ${CMAKE_CURRENT_BINARY_DIR}/${symbol})
  add_custom_command(
    OUTPUT ${_base}.cpp ${_base}.zqm
    COMMAND zqrc -o ${_base}.zqm --cpp ${symbol} ${_base}.cpp --depfile ${_base}.d ${_scripts}
    DEPENDS zqrc ${_scripts}
    DEPFILE ${_base}.d
    COMMENT "Compiling embedded resource module ${symbol}"
    VERBATIM)
  set(${out_var} ${_base}.cpp PARENT_SCOPE)
endfunction()
