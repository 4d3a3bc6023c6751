# Runs CheckLayers.cmake on small made-up source trees: a sound one passes, and each way of
# breaking the layers fails with its reason.
# Run as a script: cmake -DCHECKER=.../CheckLayers.cmake -DWORK_DIR=... -P TestLayerCheck.cmake
set(layers "platform,report,forms,screens")
set(domain "report")

# A fresh tree with the files given as pairs of a path and its one include.
function(make_tree tree)
  file(REMOVE_RECURSE "${tree}")
  set(files ${ARGN})
  list(LENGTH files count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET files ${i} path)
    list(GET files ${j} included)
    file(WRITE "${tree}/src/${path}" "#include \"${included}\"\n")
  endforeach()
endfunction()

function(check tree expectFailure expectedText)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DLAYERS=${layers} -DDOMAIN=${domain}
            -DSTAMP=${tree}/stamp -P ${CHECKER}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expectFailure AND result EQUAL 0)
    message(FATAL_ERROR "${tree}: the check passed a broken tree")
  endif()
  if(NOT expectFailure AND NOT result EQUAL 0)
    message(FATAL_ERROR "${tree}: the check refused a sound tree:\n${err}")
  endif()
  if(expectedText)
    string(FIND "${err}" "${expectedText}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${tree}: the reason \"${expectedText}\" is missing from:\n${err}")
    endif()
  endif()
endfunction()

set(sound
    platform/text.hpp <string>
    report/engine.cpp platform/text.hpp
    forms/console.hpp platform/text.hpp
    screens/command.cpp forms/console.hpp
    screens/other.cpp report/engine.hpp)

make_tree(${WORK_DIR}/sound ${sound})
check(${WORK_DIR}/sound FALSE "")

make_tree(${WORK_DIR}/upward ${sound} report/asks.cpp forms/console.hpp)
check(${WORK_DIR}/upward TRUE "src/report/asks.cpp: report includes forms, a layer above it")

make_tree(${WORK_DIR}/keys ${sound} report/polls.cpp platform/keys.hpp)
check(${WORK_DIR}/keys TRUE "src/report/polls.cpp: the domain uses the console")

make_tree(${WORK_DIR}/curses ${sound} report/paints.cpp ncursesw/curses.h)
check(${WORK_DIR}/curses TRUE "src/report/paints.cpp: the domain uses the console")

make_tree(${WORK_DIR}/stray ${sound} export/csv.cpp forms/console.hpp)
check(${WORK_DIR}/stray TRUE "src/export: a folder that is no layer")
