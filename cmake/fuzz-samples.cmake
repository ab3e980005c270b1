# The sample pictures of tests/data/images that start a picture fuzzer's
# corpus, beside the seeds of its own folder under tests/fuzz/seeds.
set(FUZZ_SAMPLES_fuzz_cursor grid.cur grid.ico grid-hotspot.cur grid-256-png.cur)
set(FUZZ_SAMPLES_fuzz_hips grid-grey.hips grid-grey-v2.hip grid-planes.hip grid-rgb.hips)
set(FUZZ_SAMPLES_fuzz_mng grid.mng)
set(FUZZ_SAMPLES_fuzz_pcx grid-1bit.pcx grid-2bit-packed.pcx grid-4bit-packed.pcx grid-4planes.pcx grid-8bit.pcx
    grid-24bit.pcx)
set(FUZZ_SAMPLES_fuzz_picture_header grid.bmp grid.gif grid.ico grid.jpg grid.png)
set(FUZZ_SAMPLES_fuzz_png grid.png grid-adam7.png grid.mng)
