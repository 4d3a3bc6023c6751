# Fails the build when a file of one layer includes a header of a layer above it.
# Run as a script: cmake -DSOURCE_DIR=... -DLAYERS=a,b,c -DDOMAIN=b,c -DSTAMP=... -P CheckLayers.cmake
# The domain layers (DOMAIN) lie below forms, layouts and the screens, so the order alone keeps
# the console out of them; they may not reach the terminal through the platform either.
string(REPLACE "," ";" LAYERS "${LAYERS}")
string(REPLACE "," ";" DOMAIN "${DOMAIN}")
set(violations "")
# A folder outside the list would escape every check below.
file(GLOB folders LIST_DIRECTORIES true "${SOURCE_DIR}/src/*")
foreach(folder ${folders})
  get_filename_component(name "${folder}" NAME)
  list(FIND LAYERS ${name} listed)
  if(IS_DIRECTORY "${folder}" AND listed EQUAL -1)
    string(APPEND violations "  src/${name}: a folder that is no layer; add it to the layer list\n")
  endif()
endforeach()
list(LENGTH LAYERS layerCount)
math(EXPR last "${layerCount} - 1")
foreach(position RANGE ${last})
  list(GET LAYERS ${position} layer)
  list(SUBLIST LAYERS 0 ${position} allowed)
  list(APPEND allowed ${layer})
  # Every file of the layer, whatever its ending, and every include in either quoting, with
  # any "../" before the folder: the libraries cannot catch a header used alone.
  file(GLOB_RECURSE files "${SOURCE_DIR}/src/${layer}/*")
  list(FIND DOMAIN ${layer} domainPosition)
  foreach(file ${files})
    # The domain returns what happened and asks nobody: no terminal, no keyboard, no curses.
    if(domainPosition GREATER -1)
      file(STRINGS "${file}" consoleIncludes REGEX
           "^[ \t]*#[ \t]*include[ \t]*[\"<](platform/(terminal|terminal_guard|keys)\\.hpp|n?cursesw?\\.h|ncursesw/)")
      foreach(line ${consoleIncludes})
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        string(APPEND violations "  ${shown}: the domain uses the console (${line})\n")
      endforeach()
    endif()
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](\\.\\./)*[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<](\\.\\./)*([a-z_]+)/.*$" "\\2" target
             "${line}")
      list(FIND LAYERS ${target} targetPosition)
      list(FIND allowed ${target} allowedPosition)
      if(targetPosition GREATER -1 AND allowedPosition EQUAL -1)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        string(APPEND violations "  ${shown}: ${layer} includes ${target}, a layer above it\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(violations)
  message(FATAL_ERROR "Layer order broken (lowest first: ${LAYERS}):\n${violations}")
endif()
file(TOUCH "${STAMP}")
