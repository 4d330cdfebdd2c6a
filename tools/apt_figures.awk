# The figures of the apt-get install runs in a log, added up: the packages newly installed, the
# megabytes of archives fetched and of disk space taken, as one line
# "N packages, N MB to get, N MB on disk", or "no packages installed" when apt installed none.
# Reads apt's English (LC_ALL=C) lines.
function megabytes(number, unit) {
  gsub(",", "", number)
  return number * (unit == "B" ? 1e-6 : unit == "kB" ? 1e-3 : unit == "GB" ? 1e3 : 1)
}
/ newly installed,/ {
  installs += 1
  for (i = 1; i < NF; ++i) if ($(i + 1) == "newly") packages += $i
}
/^Need to get / {
  # "N unit" or, with some archives at hand already, "N unit/M unit".
  split($5, unit, "/")
  archives += megabytes($4, unit[1])
}
/^After this operation, .* disk space will be / {
  disk += megabytes($4, $5) * ($NF == "freed." ? -1 : 1)
}
END {
  if (installs == 0) printf "no packages installed"
  else printf "%d packages, %.1f MB to get, %.1f MB on disk", packages, archives, disk
}
