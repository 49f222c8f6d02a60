# Fails while a text that the program shows has no finished translation: lupdate reads the
# sources into a copy of each catalogue, where every text that is new or changed since the
# catalogue was last translated stands as unfinished.
#   cmake -DLUPDATE=... -DSOURCE_DIR=... -DFOLDERS="a;b" -DTS_FILES="x.ts" -DOPTIONS="..." -DWORK_DIR=... -P check_translations.cmake
cmake_minimum_required(VERSION 3.25)

set(folders)
foreach(folder ${FOLDERS})
  list(APPEND folders ${SOURCE_DIR}/${folder})
endforeach()

file(MAKE_DIRECTORY ${WORK_DIR})
set(failed FALSE)
foreach(ts ${TS_FILES})
  get_filename_component(name ${ts} NAME)
  set(copy ${WORK_DIR}/${name})
  file(COPY_FILE ${ts} ${copy})
  execute_process(
    COMMAND ${LUPDATE} ${OPTIONS} -extensions cpp,h ${folders} -ts ${copy}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}:\n${output}")
  endif()
  # lupdate warns of texts it cannot attribute, such as tr() outside a class.
  if(output MATCHES "[Ww]arning|[Ee]rror")
    message(SEND_ERROR "lupdate on ${name}:\n${output}")
    set(failed TRUE)
  endif()

  file(READ ${copy} catalogue)
  set(rest "${catalogue}")
  while(TRUE)
    string(FIND "${rest}" "type=\"unfinished\"" at)
    if(at EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${rest}" 0 ${at} before)
    string(FIND "${before}" "<source>" start REVERSE)
    string(SUBSTRING "${before}" ${start} -1 source)
    string(REGEX MATCH "<source>[^<]*</source>" source "${source}")
    message(SEND_ERROR "${name}: no translation for ${source}")
    set(failed TRUE)
    math(EXPR next "${at} + 1")
    string(SUBSTRING "${rest}" ${next} -1 rest)
  endwhile()
  string(REGEX MATCHALL "<translation></translation>" empty "${catalogue}")
  list(LENGTH empty emptyCount)
  if(emptyCount GREATER 0)
    message(SEND_ERROR "${name}: ${emptyCount} empty translations")
    set(failed TRUE)
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "Run the target update_translations and translate every unfinished text.")
endif()
message(STATUS "Every shown text has its translation.")
