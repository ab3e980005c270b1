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

# A manifest-like text signed by each key, signed again at every configure so
# the signatures always belong to the keys on disk.
file(WRITE ${VELORIN_TEST_KEYS_DIR}/signed.txt
  "versionexe=1.0.0.1\r\ngz=http://127.0.0.1/velorin/Velorin.gz\r\nnomgz=Velorin.gz\r\n")
foreach(name publisher other)
  velorin_openssl(dgst -sha256 -sign ${VELORIN_TEST_KEYS_DIR}/${name}-private.pem
    -out ${VELORIN_TEST_KEYS_DIR}/signed.txt.${name}.sig ${VELORIN_TEST_KEYS_DIR}/signed.txt)
endforeach()
