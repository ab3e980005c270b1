# Throw-away RSA-3072 key pairs for the signature tests, made with openssl in
# the build tree when missing (never in the repository), and the test data
# that they sign. Tests find them through VELORIN_TEST_KEYS_DIR.
find_program(VELORIN_OPENSSL openssl REQUIRED)
set(VELORIN_TEST_KEYS_DIR ${CMAKE_BINARY_DIR}/test-keys)
file(MAKE_DIRECTORY ${VELORIN_TEST_KEYS_DIR})

function(velorin_openssl)
  execute_process(COMMAND ${VELORIN_OPENSSL} ${ARGN} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
  if(result)
    message(FATAL_ERROR "openssl ${ARGN} failed: ${error}")
  endif()
endfunction()

foreach(name publisher other)
  set(private ${VELORIN_TEST_KEYS_DIR}/${name}-private.pem)
  set(public ${VELORIN_TEST_KEYS_DIR}/${name}-public.der)
  if(NOT EXISTS ${private})
    velorin_openssl(genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:3072 -out ${private})
    file(REMOVE ${public})
  endif()
  if(NOT EXISTS ${public})
    velorin_openssl(pkey -in ${private} -pubout -outform DER -out ${public})
  endif()
endforeach()

# A manifest-like text signed by each key as a manifest (its role's label
# before its bytes, as tools/make-release signs), and by the publisher as an
# archive too; signed again at every configure so the signatures always
# belong to the keys on disk.
set(signed_text "versionexe=1.0.0.1\r\ngz=http://127.0.0.1/velorin/Velorin.gz\r\nnomgz=Velorin.gz\r\n")
file(WRITE ${VELORIN_TEST_KEYS_DIR}/signed.txt "${signed_text}")
foreach(role manifest archive)
  file(WRITE ${VELORIN_TEST_KEYS_DIR}/signed.txt.as-${role} "velorin-${role}-v1\n${signed_text}")
endforeach()
foreach(signing publisher.manifest other.manifest publisher.archive)
  string(REPLACE "." ";" parts ${signing})
  list(GET parts 0 name)
  list(GET parts 1 role)
  velorin_openssl(dgst -sha256 -sign ${VELORIN_TEST_KEYS_DIR}/${name}-private.pem
    -out ${VELORIN_TEST_KEYS_DIR}/signed.txt.${signing}.sig ${VELORIN_TEST_KEYS_DIR}/signed.txt.as-${role})
endforeach()
