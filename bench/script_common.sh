# Sourced by the bench scripts: what they share.
# ImageMagick's convert, the system's one first.
convert=/usr/bin/convert
[[ -x "$convert" ]] || convert=convert
# The median of the numbers on stdin, one a line.
median() { sort -g | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
# An rp picture from a binary 8-bit PPM: the header x1 y1 x2 y2, then RGB.
ppm_to_rp() {
  python3 - "$1" "$2" <<'PY'
import struct, sys
d = open(sys.argv[1], 'rb').read()
fields, i = [], 0
while len(fields) < 4:
    while d[i:i+1].isspace(): i += 1
    if d[i:i+1] == b'#':
        while d[i:i+1] != b'\n': i += 1
        continue
    j = i
    while not d[j:j+1].isspace(): j += 1
    fields.append(d[i:j]); i = j
i += 1
w, h, maxval = int(fields[1]), int(fields[2]), int(fields[3])
assert fields[0] == b'P6' and maxval == 255
open(sys.argv[2], 'wb').write(struct.pack('<4H', 0, 0, w, h) + d[i:i + w * h * 3])
PY
}
