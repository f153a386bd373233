# build_jobs: one compile job per core, but no more than memory allows (a heavy translation unit
# takes about 1.5 GiB). BUILD_JOBS, when set, caps it further (several builds on one machine).
build_jobs() {
  local cores mem_kib by_mem jobs
  cores=$(nproc)
  mem_kib=$(awk '/MemAvailable/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
  by_mem=$((mem_kib / 1572864))
  ((by_mem < 1)) && by_mem=1
  jobs=$((cores < by_mem ? cores : by_mem))
  if [[ "${BUILD_JOBS:-}" =~ ^[1-9][0-9]*$ ]] && ((BUILD_JOBS < jobs)); then
    jobs=$BUILD_JOBS
  fi
  echo "$jobs"
}
