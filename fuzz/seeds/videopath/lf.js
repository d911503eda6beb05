s1="http://video1.example:8080/mtv/";
s3="rtsp://video3.example/";

