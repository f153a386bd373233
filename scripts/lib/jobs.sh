# build_jobs: one compile job per core, but no more than memory allows (a heavy translation unit
# takes about 1.5 GiB).
build_jobs() {
  local cores mem_kib by_mem
  cores=$(nproc)
  mem_kib=$(awk '/MemAvailable/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
  by_mem=$((mem_kib / 1572864))
  ((by_mem < 1)) && by_mem=1
  echo $((cores < by_mem ? cores : by_mem))
}
