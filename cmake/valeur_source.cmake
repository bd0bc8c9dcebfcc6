# Reads a value kept in one place in the host's sources (the version, the maker's site):
# the first quoted text on the line of `fichier` (under host/src) matching `motif`.
function(zivaro_valeur_source fichier motif variable)
  set(chemin ${PROJECT_SOURCE_DIR}/host/src/${fichier})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${chemin})
  file(STRINGS ${chemin} ligne REGEX "${motif}")
  if(NOT ligne MATCHES "\"([^\"]+)\"")
    message(FATAL_ERROR "${motif} introuvable dans ${chemin}")
  endif()
  set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
